// The VIEW page with its listing of the raw lines, and the TELEMETRY page with its redraw.
#include "decode/commands.h"

#include <gtest/gtest.h>

#include "decode/decode_fixture.h"
#include "tnc/receiver.h"

using decode_test::DecodeFixture;

TEST_F(DecodeFixture, ViewPageListsTheRawLinesOldestFirst) {
  for (int i = 0; i < 15; ++i) vexo.receiver().Remember("NOCALL>VEXO:>line " + std::to_string(i));
  decode::ShowViewMode(vexo);
  EXPECT_EQ(st.display_mode, core::DisplayMode::kView);
  const int rows = vexo.display().text_rows;
  EXPECT_EQ(vexo.screen().GridRow(rows).substr(0, 12), " VIEW MODE! ");
  EXPECT_EQ(vexo.screen().GridRow(rows - 1).substr(0, 36), " *** LAST 12 packets in VIEW BUFFER:");
  // 13 slots: lines 2..14 remain, the oldest listed first.
  EXPECT_EQ(vexo.screen().GridRow(rows - 15).substr(0, 21), " NOCALL>VEXO:>line 2 ");
  EXPECT_EQ(vexo.screen().GridRow(rows - 3).substr(0, 21), " NOCALL>VEXO:>line 14");
  EXPECT_EQ(vexo.screen().Point(320, vexo.display().char_height * (rows - 3)), 12);
}

TEST_F(DecodeFixture, TelemetryPageAndItsRedraw) {
  Rx("Q3TLM>VEXO:T#017,132,045,255,073,123,01101001");
  decode::TelemetryPage(vexo, {});
  EXPECT_EQ(st.display_mode, core::DisplayMode::kTlm);
  EXPECT_EQ(vexo.screen().GridRow(2).substr(2, 38), " VEXO TELEMETRY FOR the VEXO Mic-Encod");
  EXPECT_EQ(vexo.screen().GridRow(4).substr(0, 24), "CALL   SER TIME  Battery");
  EXPECT_EQ(vexo.screen().GridRow(7).substr(0, 24), "Q3TLM  017 1200  132    ");
  // A new report while the page shows redraws it, newest first.
  Rx("Q3TLM>VEXO:T#018,133,045,255,073,123,01101001");
  EXPECT_EQ(vexo.screen().GridRow(7).substr(0, 24), "Q3TLM  018 1200  133    ");
  EXPECT_EQ(vexo.screen().GridRow(8).substr(0, 24), "Q3TLM  017 1200  132    ");
}
