#include "core/codes.h"

namespace core {

std::string_view ToString(TncType type) {
  switch (type) {
    case TncType::kAea:
      return "AEA";
    case TncType::kOther:
      return "other";
    case TncType::kPico:
      return "PICO";
  }
  return "?";
}

std::string_view ToString(DfUnit unit) {
  switch (unit) {
    case DfUnit::kNone:
      return "none";
    case DfUnit::kDfsp:
      return "DFSP";
    case DfUnit::kDfJr:
      return "dfJr";
  }
  return "?";
}

std::string_view ToString(MasterSlave role) {
  switch (role) {
    case MasterSlave::kSlave:
      return "slave";
    case MasterSlave::kNeither:
      return "neither";
    case MasterSlave::kMaster:
      return "master";
  }
  return "?";
}

}  // namespace core
