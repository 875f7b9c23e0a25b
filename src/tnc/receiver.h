#pragma once

namespace core {
class Vexo;
}

namespace tnc {

class Receiver {
 public:
  explicit Receiver(core::Vexo& vexo) : vexo_(vexo) {}

 private:
  [[maybe_unused]] core::Vexo& vexo_;
};

}  // namespace tnc
