#include "core/alerts.h"

namespace core {

std::vector<AlertStep> AlertSteps(int kind, bool quiet) {
  if (quiet) {
    if (kind == 1) return {{700, 0.3}};
    return {};
  }
  auto times = [](std::vector<AlertStep> steps, int n) {
    std::vector<AlertStep> all;
    for (int i = 0; i < n; ++i) all.insert(all.end(), steps.begin(), steps.end());
    return all;
  };
  switch (kind) {
    case 1:
    case 2:
      return {{700, 1}};
    case 3:
      return {{800, 3}, {400, 3}};
    case 4:
      return {{800, 1}, {600, 1}};
    case 5:
      return {{1000, 0.8}, {2500, 0.8}, {1500, 0.8}, {3000, 1}};
    case 6:
      return {{1000, 0.8}, {1500, 0.8}};
    case 7:
      return {{1000, 1}, {1500, 1}, {2250, 1}};
    case 8:
      return {{200, 3}, {700, 3}, {1500, 3}};
    case 9:
      return times({{200, 3}, {700, 3}, {1500, 3}}, 3);
    case 10:
      return times({{800, 3}, {1600, 3}}, 5);
    case 11:
      return {{1200, 4}, {2200, 5}, {700, 4}};
    case 12:
      return {{800, 2}, {1900, 2}, {500, 2}};
    case 13:
      return {{3000, 1}};
    case 14:
      return times({{2000, 1, 0.1}}, 8);
    default:
      return {};
  }
}

}  // namespace core
