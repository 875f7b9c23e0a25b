/*
 * Sorts symbols into classes by membership in character sets, and ClassifySymbol turns a filter
 * name into a test on those classes. A code can be in several classes or in none.
 */
#include "symbols/classify.h"

namespace symbols {

namespace {
bool Has(std::string_view set, char c) { return c != 0 && set.find(c) != std::string_view::npos; }
}  // namespace

bool IsDigipeaterClass(char table, char code) {
  return code == '#' || code == '&' || (table != '/' && (code == '_' || code == 'W'));
}

bool IsPrimaryMobile(char table, char code) {
  return table == '/' && Has("'<=>/COPRSUXY[^abefgjkpsuv", code);
}

bool IsAlternateMobile(char table, char code) { return table != '/' && Has("0>AS^nsuv", code); }

bool IsWeatherClass(char, char code) { return Has("$(*:<@BDEFGHIJTW_egptw{\"", code); }

bool ClassifySymbol(char table, char code, std::string_view mode, int colour) {
  const bool mobile = IsPrimaryMobile(table, code) || IsAlternateMobile(table, code);
  if (mode == "DoD") return IsDigipeaterClass(table, code);
  if (mode == "DoW") return IsWeatherClass(table, code);
  if (mode == "DoM") return mobile;
  if (mode == "DoN") return IsWeatherClass(table, code) || mobile;
  if (mode == "DoT" || mode == "spcl") return true;
  // A mode that is itself a pair, such as "/>", shows just that table and code. A mode that
  // matches no test here hides the symbol.
  if (mode.size() == 2 && mode[0] == table && mode[1] == code) return true;
  if (mode == "DoL") return colour != 8;
  return false;
}

}  // namespace symbols
