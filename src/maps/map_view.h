#pragma once

namespace core {
class Vexo;
}

namespace maps {

class MapView {
 public:
  explicit MapView(core::Vexo& vexo) : vexo_(vexo) {}

 private:
  [[maybe_unused]] core::Vexo& vexo_;
};

}  // namespace maps
