#pragma once

namespace core {
class Vexo;
}

namespace stations {

class Database {
 public:
  explicit Database(core::Vexo& vexo) : vexo_(vexo) {}

 private:
  [[maybe_unused]] core::Vexo& vexo_;
};

}  // namespace stations
