/*
 * Turns the coded settings and the display mode into short fixed texts, and sorts the display
 * modes into those with a page header and those without. Each function is a plain switch over its
 * argument and keeps no state. The texts are literals, so the returned views stay valid for the
 * whole run.
 */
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
  // A setting cast from a number without an enumerator, such as TncType(5), matches no case and
  // ends here, so the caller still gets printable text.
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

bool PageHeaderShown(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kPosits:
    case DisplayMode::kLsl:
    case DisplayMode::kLsh:
    case DisplayMode::kLsd:
    case DisplayMode::kAll:
    case DisplayMode::kMsgs:
    case DisplayMode::kBltns:
    case DisplayMode::kMail:
      return true;
    // A mode not listed above counts as having no header, so a new page that draws one must be
    // added to the cases.
    default:
      return false;
  }
}

std::string_view ToString(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kOther:
      return "OTHR";
    case DisplayMode::kMap:
      return "MAP";
    case DisplayMode::kPosits:
      return "POSITS";
    case DisplayMode::kLsl:
      return "LSL";
    case DisplayMode::kLsh:
      return "LSH";
    case DisplayMode::kLsd:
      return "LSD";
    case DisplayMode::kAll:
      return "ALL";
    case DisplayMode::kMsgs:
      return "MSGS";
    case DisplayMode::kBltns:
      return "BLTNS";
    case DisplayMode::kMail:
      return "MAIL";
    case DisplayMode::kView:
      return "VIEW";
    case DisplayMode::kTlm:
      return "TLM";
    case DisplayMode::kSats:
      return "SATS";
    case DisplayMode::kSyms:
      return "SYMS";
    case DisplayMode::kHelp:
      return "HELP";
    case DisplayMode::kHelpNew:
      return "HELPNEW";
    case DisplayMode::kDigipath:
      return "DIGipath";
    case DisplayMode::kDoz:
      return "DOZ";
  }
  return "?";
}

}  // namespace core
