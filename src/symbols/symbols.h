#pragma once

namespace core {
class Vexo;
}

namespace symbols {

class Symbols {
 public:
  explicit Symbols(core::Vexo& vexo) : vexo_(vexo) {}

 private:
  [[maybe_unused]] core::Vexo& vexo_;
};

}  // namespace symbols
