// Compressed positions, objects and items, third-party frames and the DAO extension, from the
// frame on the air to the stored position row.
#include "decode/compressed.h"

#include <gtest/gtest.h>

#include <string>

#include "decode/decode_fixture.h"
#include "stations/database.h"

using decode_test::DecodeFixture;
namespace pos = stations::position;

namespace {

std::string Field(const std::string& row, core::Field f) {
  return row.size() >= size_t(f.last()) ? row.substr(size_t(f.column - 1), size_t(f.width)) : "";
}

}  // namespace

// The first frame worked by hand. Latitude ":Z,u" is 25, 57, 11, 84 (code minus 33), so
// 25*91^3 + 57*91^2 + 11*91 + 84 = 18839275 + 472017 + 1001 + 84 = 19312377, and
// 90 - 19312377/380926 = 39.30150 degrees = 39 deg 18.090 min: "3918.09N". Longitude ";-!l" is
// 26, 12, 0, 75: 26*91^3 + 12*91^2 + 0*91 + 75 = 19592846 + 99372 + 0 + 75 = 19692293, and
// -180 + 19692293/190463 = -76.60833 degrees = 76 deg 36.50 min west: "07636.50W". The cs bytes
// "N5" are course (78-33)*4 = 180 and speed 1.08^(53-33) - 1 = 3.66, 4 knots; the type byte "C"
// (34) does not claim a GGA fix.
TEST_F(DecodeFixture, CompressedReportsReachThePositionLayout) {
  struct Case {
    const char* frame;
    const char* call;
    const char* lat;
    const char* lon;
    const char* symbol;  // table and code
    const char* extension;
    const char* comment;  // the start of the comment columns
  } cases[] = {
      // Course and speed, the comment right after them as an uncompressed report has it.
      {"Q3CMP>VEXO,Q3DIG*:!/:Z,u;-!l>N5CMoving", "Q3CMP", "3918.09N", "07636.50W", "/>", "180/004",
       "Moving"},
      // Altitude from a GGA fix: 32*91 + 88 = 3000, 1.002^3000 = 401 ft.
      {"Q3ALT>VEXO:=/:\\NN;/NNOAy3Balloon", "Q3ALT", "3915.00N", "07630.00W", "/O", "/A=0004",
       "01Balloon"},
      // Radio range: 2 * 1.08^30 = 20 miles; time stamp, east of Greenwich by a hair.
      {"Q3RNG>VEXO:@221130z/4L\"ONMxo#{?!Digi", "Q3RNG", "5128.67N", "00000.09W", "/#", "RNG0020",
       "Digi"},
      // No cs data; an overlay digit ("b" is 1) in the southern and eastern hemispheres.
      {"Q3SYD>VEXO:/221130hb_Xxjtak'k   Sydney", "Q3SYD", "3352.13S", "15112.56E", "1k", "Sydney ",
       ""},
      // A cs pair that claims a range but carries no data: the position without it.
      {"Q3NOR>VEXO:!/:Z,u;-!l>{ CNone", "Q3NOR", "3918.09N", "07636.50W", "/>", "None   ", ""},
      // Objects and items.
      {"Q3OBJ>VEXO:;EVENT    *221130z/:Y:M;.@n;  CField day", "EVENT", "3919.20N", "07633.00W",
       "/;", "Field d", "ay"},
      {"Q3ITM>VEXO:)AID!\\:[+u;*rsA  C", "AID", "3916.80N", "07642.00W", "\\A", "       ", ""},
      // Weather: the cs pair is the wind, 272 degrees at 2 (1.08^15 - 1).
      {"Q3WX>VEXO:@221130z/:Wrs;,d@_e0.g005t077r000p000P000h50b09900", "Q3WX", "3921.00N",
       "07637.20W", "/_", "272/002", "g005t077"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Rx(c.frame);
    EXPECT_GE(merged_row, 1);
    std::string row = Row(c.call);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(Field(row, pos::kLatitude), c.lat);
    EXPECT_EQ(Field(row, pos::kLongitude), c.lon);
    EXPECT_EQ(Field(row, pos::kSymbolTable) + Field(row, pos::kSymbolCode), c.symbol);
    EXPECT_EQ(Field(row, pos::kExtension), c.extension);
    EXPECT_EQ(Field(row, pos::kComment).substr(0, std::string(c.comment).size()), c.comment);
  }
  // The object's row records who reported it, as for any object.
  EXPECT_EQ(Field(Row("EVENT"), pos::kCall), "EVENT    ");
  EXPECT_EQ(Row("Q3OBJ"), "");
}

TEST_F(DecodeFixture, UnsoundCompressedDataGivesAVerdictAndNoPosition) {
  const char* frames[] = {
      "Q3BAD>VEXO:!/:Z u;-!l>N5C",     // a blank among the latitude characters
      "Q3BAD>VEXO:!/:Z,u;-!|>N5C",     // "|" is past the base-91 characters
      "Q3BAD>VEXO:!/{{{{;-!l>N5C",     // south of the pole
      "Q3BAD>VEXO:!/:Z,u;-!l\x01N5C",  // a control character as the symbol
      "Q3BAD>VEXO:;EVENT    *221130z/:Y:\x7f;.@n;  C",
  };
  for (const char* f : frames) {
    SCOPED_TRACE(f);
    Rx(f);
    EXPECT_EQ(Tag(), "Cmp?");
    EXPECT_FALSE(Updated());
  }
  EXPECT_EQ(Row("Q3BAD"), "");
  EXPECT_EQ(Row("EVENT"), "");
  // Too short to be compressed: an ordinary text, as before.
  Rx("Q3TXT>VEXO:!/:Z,u;-!");
  EXPECT_EQ(Row("Q3TXT"), "");
  EXPECT_NE(Tag(), "Cmp?");
}

TEST_F(DecodeFixture, DaoAddsTheDigitsTheLayoutHolds) {
  struct Case {
    const char* info;
    const char* lat;
    const char* lon;
    const char* comment;
  } cases[] = {
      // 03.507 and 01.752 minutes rounded to hundredths; the DAO leaves the comment.
      {"!4903.50N/07201.75W-Test !W72!", "4903.51N", "07201.75W", "Test    "},
      // The carry runs into the degrees.
      {"!4959.99N/07259.99W-!W99!x", "5000.00N", "07300.00W", "x   "},
      // Base-91 digits: "\"" adds 1.1e-4 minute, "Z" 57 * 1.1e-4 = 0.0063.
      {"@092345z4903.50S/07201.75E>090/036!w\"Z!", "4903.50S", "07201.76E", "    "},
      // Junk, an ambiguous position and a compressed one keep the DAO in the comment.
      {"!4903.50N/07201.75W-Test !W7x!", "4903.50N", "07201.75W", "Test !W7x!"},
      {"!4903.  N/07201.  W-!W72!", "4903.  N", "07201.  W", "!W72!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    Rx(std::string("Q3DAO>VEXO:") + c.info);
    std::string row = Row("Q3DAO");
    EXPECT_EQ(Field(row, pos::kLatitude), c.lat);
    EXPECT_EQ(Field(row, pos::kLongitude), c.lon);
    std::string rest = row.substr(size_t(pos::kExtension.column - 1));
    EXPECT_NE(rest.find(c.comment), std::string::npos) << rest;
  }
  Rx("Q3DAC>VEXO:!/:Z,u;-!l>  C!W72!");
  EXPECT_EQ(Field(Row("Q3DAC"), pos::kLatitude), "3918.09N");
  EXPECT_EQ(Field(Row("Q3DAC"), pos::kExtension), "!W72!  ");
}

TEST_F(DecodeFixture, ThirdPartyFrameDecodesTheInnerFrame) {
  Rx("Q3GATE>VEXO,Q3DIG*:}Q3NET>VEXO,TCPIP,Q3GATE*:!3921.00N/07637.20W-Via net");
  EXPECT_EQ(Tag().back(), '}');  // through a gateway
  std::string row = Row("Q3NET");
  EXPECT_EQ(Field(row, pos::kLatitude), "3921.00N");
  EXPECT_EQ(Field(row, pos::kExtension), "Via net");
  EXPECT_EQ(Row("Q3GATE"), "");
  // The gateway is what was heard; the inner station was never heard direct.
  int gate = db.FindStatus("Q3GATE   ");
  ASSERT_GE(gate, 0);
  EXPECT_EQ(db.digi_line(gate).view().substr(1, 18), "Q3GATE>VEXO,Q3DIG*");
  int net = db.FindStatus("Q3NET    ");
  ASSERT_GE(net, 0);
  EXPECT_EQ(db.digi_line(net).At(1), ' ');
  EXPECT_EQ(db.digi_line(net).view().substr(1, 31), "Q3NET>VEXO,TCPIP,Q3GATE*:      ");

  // A compressed inner frame, heard direct from the gateway.
  Rx("Q3GATE>VEXO:}Q3NET2>VEXO:=/:Wrs;,d@-  C");
  EXPECT_GE(merged_row, 1);
  EXPECT_EQ(Field(Row("Q3NET2"), pos::kLatitude), "3921.00N");
  EXPECT_EQ(db.digi_line(db.FindStatus("Q3GATE   ")).At(1), '*');
  EXPECT_EQ(db.digi_line(db.FindStatus("Q3NET2   ")).At(1), ' ');
}

TEST_F(DecodeFixture, BadThirdPartyFramesAreNotDecoded) {
  const char* frames[] = {
      "Q3GATE>VEXO:}Q3NET",
      "Q3GATE>VEXO:}Q3NET>VEXO!3921.00N/07637.20W-",  // no ":"
      "Q3GATE>VEXO:}>VEXO:!3921.00N/07637.20W-",      // no sender
      "Q3GATE>VEXO:}Q3NET>:!3921.00N/07637.20W-",     // no destination
      // Wrapped twice (and more): not unwrapped again, and no position for anyone.
      "Q3GATE>VEXO:}Q3MID>VEXO:}Q3NET>VEXO:!3921.00N/07637.20W-",
      "Q3GATE>VEXO:}Q3MID>VEXO:}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}",
  };
  for (const char* f : frames) {
    SCOPED_TRACE(f);
    Rx(f);
    EXPECT_EQ(Tag().substr(0, 4), "3rd?");
    EXPECT_FALSE(Updated());
  }
  EXPECT_EQ(Row("Q3NET"), "");
  EXPECT_EQ(Row("Q3MID"), "");
  // The inner header's own checks still apply.
  Rx("Q3GATE>VEXO:}Q3NETWORKCALL>VEXO:!3921.00N/07637.20W-");
  EXPECT_EQ(Tag(), "No>}");
}

TEST(CompressedBlock, ReadsTheCsKinds) {
  struct Case {
    const char* block;
    decode::CsKind cs;
    int course, speed, range;
    long altitude;
  } cases[] = {
      {"/:Z,u;-!l>N5C", decode::CsKind::kCourseSpeed, 180, 4, 0, 0},
      {"/:Z,u;-!l>!!C", decode::CsKind::kCourseSpeed, 0, 0, 0, 0},
      {"/:Z,u;-!l>{?!", decode::CsKind::kRange, 0, 0, 20, 0},
      {"/:Z,u;-!l>Ay3", decode::CsKind::kAltitude, 0, 0, 0, 401},
      {"/:Z,u;-!l>  3", decode::CsKind::kNone, 0, 0, 0, 0},
      {"/:Z,u;-!l>N C", decode::CsKind::kNone, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    decode::CompressedPosition p;
    ASSERT_EQ(decode::ReadCompressed(c.block, p), decode::CompressedVerdict::kGood);
    EXPECT_NEAR(p.latitude, 39.3015, 1e-4);
    EXPECT_NEAR(p.longitude, -76.6083, 1e-4);
    EXPECT_EQ(p.cs, c.cs);
    EXPECT_EQ(p.course_deg, c.course);
    EXPECT_EQ(p.speed_knots, c.speed);
    EXPECT_EQ(p.range_miles, c.range);
    EXPECT_EQ(p.altitude_ft, c.altitude);
  }
}
