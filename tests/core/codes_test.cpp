// The coded settings: each value must carry exactly the number the configuration file stores
// for it, since the file is read and written by casting, and every display mode its own name.
#include "core/codes.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/settings.h"
#include "core/state.h"

namespace {

template <typename E>
struct CodeCase {
  E value;
  int code;
  std::string_view text;
};

template <typename E, size_t N>
void ExpectCodes(const CodeCase<E> (&cases)[N]) {
  for (const CodeCase<E>& c : cases) {
    EXPECT_EQ(static_cast<int>(c.value), c.code) << c.text;
    EXPECT_EQ(core::ToString(c.value), c.text) << c.code;
  }
}

}  // namespace

TEST(Codes, FileCodesAndNamesOfTheSettings) {
  using core::DfUnit, core::MasterSlave, core::TncType;
  const CodeCase<TncType> tnc[] = {
      {TncType::kAea, -1, "AEA"}, {TncType::kOther, 0, "other"}, {TncType::kPico, 9, "PICO"}};
  const CodeCase<DfUnit> df[] = {
      {DfUnit::kNone, 0, "none"}, {DfUnit::kDfsp, 55, "DFSP"}, {DfUnit::kDfJr, 66, "dfJr"}};
  const CodeCase<MasterSlave> role[] = {{MasterSlave::kMaster, 1, "master"},
                                        {MasterSlave::kSlave, -1, "slave"},
                                        {MasterSlave::kNeither, 0, "neither"}};
  ExpectCodes(tnc);
  ExpectCodes(df);
  ExpectCodes(role);
  // A new Settings starts with the codes 0 of the file: other TNC, no DF unit, neither part.
  core::Settings s;
  EXPECT_EQ(s.tnc_type, TncType::kOther);
  EXPECT_EQ(s.df_type, DfUnit::kNone);
  EXPECT_EQ(s.master_slave, MasterSlave::kNeither);
}

TEST(Codes, EveryDisplayModeHasItsOwnName) {
  using core::DisplayMode;
  const std::pair<DisplayMode, std::string_view> names[] = {
      {DisplayMode::kOther, "OTHR"},      {DisplayMode::kMap, "MAP"},
      {DisplayMode::kPosits, "POSITS"},   {DisplayMode::kLsl, "LSL"},
      {DisplayMode::kLsh, "LSH"},         {DisplayMode::kLsd, "LSD"},
      {DisplayMode::kAll, "ALL"},         {DisplayMode::kMsgs, "MSGS"},
      {DisplayMode::kBltns, "BLTNS"},     {DisplayMode::kView, "VIEW"},
      {DisplayMode::kTlm, "TLM"},         {DisplayMode::kSats, "SATS"},
      {DisplayMode::kSyms, "SYMS"},       {DisplayMode::kHelp, "HELP"},
      {DisplayMode::kHelpNew, "HELPNEW"}, {DisplayMode::kDoz, "DOZ"},
  };
  for (const auto& [mode, name] : names) EXPECT_EQ(core::ToString(mode), name);
  EXPECT_EQ(core::State().display_mode, DisplayMode::kOther);
}
