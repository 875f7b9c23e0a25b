#pragma once

namespace core {
class Vexo;
}

namespace decode {

class Decoder {
 public:
  explicit Decoder(core::Vexo& vexo) : vexo_(vexo) {}

 private:
  [[maybe_unused]] core::Vexo& vexo_;
};

}  // namespace decode
