// The pure pieces of NMEA reading and writing, from tables: checksums, the splitting of hostile
// sentences, positions and times with their limits, the replay conversion and the output.
#include "gps/nmea.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::string_view kGga =
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

TEST(NmeaChecksum, PresentGoodBadOrAbsent) {
  struct Case {
    std::string sentence;
    gps::Checksum expected;
  } cases[] = {
      {std::string(kGga), gps::Checksum::kGood},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", gps::Checksum::kBad},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", gps::Checksum::kAbsent},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4", gps::Checksum::kBad},
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*ZZ", gps::Checksum::kBad},
      // A damaged digit of the position is what the checksum is for.
      {"$GPGGA,123519,4807.088,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", gps::Checksum::kBad},
  };
  for (const Case& c : cases) EXPECT_EQ(gps::CheckSentence(c.sentence), c.expected) << c.sentence;
  // What the station writes, it can read back; a checksum from a receiver is read.
  std::string framed = gps::FrameSentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
  EXPECT_EQ(framed, "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n");
  EXPECT_EQ(gps::CheckSentence("$PGRMZ,93,f,3*21"), gps::Checksum::kGood);
  EXPECT_EQ(
      gps::CheckSentence("$GPGSV,2,1,08,01,40,083,46,02,17,308,,12,07,344,39,14,22,228,45*70"),
      gps::Checksum::kGood);
}

TEST(NmeaFields, HostileSentencesAreNotSplit) {
  gps::Fields f;
  ASSERT_TRUE(gps::SplitFields(kGga, f));
  EXPECT_EQ(f.count, 15);
  EXPECT_EQ(f[0], "$GPGGA");
  EXPECT_EQ(f[9], "545.4");
  EXPECT_EQ(f[14], "");  // the checksum is not part of the last field
  EXPECT_EQ(f[40], "");  // beyond the fields reads as empty

  const std::string refused[] = {
      "$GPGGA," + std::string(500, '1'),  // far longer than any sentence
      "$GPGGA,123519,48\xb0"
      "07.038,N,01131.000,E,1",  // an 8-bit byte
      "$GPGGA,123519,\x01"
      "4807.038,N",                  // a control character
      "$GP" + std::string(60, ','),  // more fields than a sentence has
      "GPGGA,123519",                // no "$"
      "",
  };
  for (const std::string& s : refused) EXPECT_FALSE(gps::SplitFields(s, f)) << s;
}

TEST(NmeaFields, TypeAndTalkerByPosition) {
  EXPECT_EQ(gps::SentenceType("$GNGGA,1"), "GGA");
  EXPECT_EQ(gps::SentenceType("$PGRMZ,93,f"), "RMZ");
  EXPECT_EQ(gps::SentenceType("$GP"), "");
  EXPECT_EQ(gps::Talker("$LCGLL,1"), "LC");
  for (std::string_view t : {"GP", "GN", "GL", "GA", "GB", "BD"})
    EXPECT_TRUE(gps::SatelliteTalker(t));
  EXPECT_FALSE(gps::SatelliteTalker("LC"));
}

TEST(NmeaPosition, FourFieldsOrNothing) {
  struct Case {
    const char *lat, *ns, *lon, *ew, *expected;  // expected nullptr: refused
  } cases[] = {
      {"4807.038", "N", "01131.000", "E", "4807.03N/01131.00E"},
      {"4807.0", "S", "01131", "W", "4807.00S/01131.00W"},      // fewer decimals are padded
      {"9000.00", "N", "18000.00", "W", "9000.00N/18000.00W"},  // the poles and the date line
      {"9100.00", "N", "01131.00", "E", nullptr},               // latitude above 90
      {"9000.01", "N", "01131.00", "E", nullptr},
      {"4807.03", "N", "18100.00", "E", nullptr},  // longitude above 180
      {"4860.00", "N", "01131.00", "E", nullptr},  // minutes reach 60
      {"4807.03", "X", "01131.00", "E", nullptr},  // hemisphere neither N nor S
      {"4807.03", "N", "01131.00", "Q", nullptr},
      {"4807.03", "n", "01131.00", "e", nullptr},
      {"", "N", "01131.00", "E", nullptr},         // missing field
      {"48O7.03", "N", "01131.00", "E", nullptr},  // a letter for a digit
      {"4807.0.3", "N", "01131.00", "E", nullptr},
      {"-4807.03", "N", "01131.00", "E", nullptr},
      {"4807.03", "N", "1131.00", "E", nullptr},  // longitude needs three degrees
  };
  for (const Case& c : cases) {
    std::array<char, 18> out{};
    const bool ok = gps::ReadLatLong(c.lat, c.ns, c.lon, c.ew, out);
    EXPECT_EQ(ok, c.expected != nullptr) << c.lat << " " << c.ns << " " << c.lon << " " << c.ew;
    if (ok && c.expected) {
      EXPECT_EQ(std::string(out.data(), 18), c.expected);
    }
  }
}

TEST(NmeaTime, TimesOfDayOnly) {
  gps::UtcTime t;
  ASSERT_TRUE(gps::ReadUtcTime("123519.00", t));
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 35);
  EXPECT_EQ(t.second, 19);
  for (const char* bad : {"999999", "246000", "126000", "12351", "12a519", "123519,", ""})
    EXPECT_FALSE(gps::ReadUtcTime(bad, t)) << bad;
}

TEST(NmeaNumbers, CourseSpeedAndAltitudeTexts) {
  struct Case {
    const char* field;
    bool course;
    const char* expected;  // nullptr: no number
  } cases[] = {
      {"054.7", true, "054"},   {"5.5", false, "005"}, {"360.0", true, "000"},
      {"1234", false, "999"},   {"", true, nullptr},   {"-5", false, nullptr},
      {"1.2.3", true, nullptr},
  };
  for (const Case& c : cases) {
    std::array<char, 3> out{};
    const bool ok = gps::ThreeDigits(c.field, c.course, out);
    EXPECT_EQ(ok, c.expected != nullptr) << c.field;
    if (ok && c.expected) {
      EXPECT_EQ(std::string(out.data(), 3), c.expected) << c.field;
    }
  }
  EXPECT_EQ(gps::AltitudeText(545.4f * 3.2804f), "/A=001789");
  EXPECT_EQ(gps::AltitudeText(-12), "/A=-00012");
  EXPECT_EQ(gps::AltitudeText(5e7f), "/A=999999");
}

TEST(NmeaReplay, LoggedSentencesBecomeStationLines) {
  gps::ReplayConverter c;
  std::string out;
  EXPECT_FALSE(c.Convert("N0CALL   $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", "22", out))
      << "a course before any position gives nothing";
  ASSERT_TRUE(c.Convert("N0CALL   " + std::string(kGga), "22", out));
  EXPECT_EQ(out, "N0CALL    @221235z4807.03N/01131.00E/NUL/NUL");
  ASSERT_TRUE(c.Convert("N0CALL   $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", "22", out));
  EXPECT_EQ(out, "N0CALL    @221235z4807.03N/01131.00E/054/005");
  // A current receiver's talker reads as GP does; status "V" is void; a bare sentence has no
  // call.
  ASSERT_TRUE(c.Convert("$GNRMC,123600,A,4808.000,N,01132.000,E,022.4,084.4,230394,,", "22", out));
  EXPECT_EQ(out, "          @221236z4808.00N/01132.00E/084/022");
  EXPECT_FALSE(c.Convert("$GPRMC,123700,V,4809.000,N,01133.000,E,0,0,230394,,", "22", out));
  EXPECT_FALSE(c.Convert("$GPGGA,123519,,,,,0,00,,,M,,M,,", "22", out));
  EXPECT_FALSE(c.Convert("N0CALL   $GPGSA,A,3,02", "22", out));
}

TEST(NmeaOutput, RowSentencesCarryRealChecksums) {
  const std::string row = "N0CALL   1@221235z3900.50S/07600.25E>090/010/VEXO/good GGA FIX/A=001789";
  gps::NmeaOutput out = gps::RowSentences(row, "123519");
  EXPECT_EQ(out.gga.substr(0, 52), "$GPGGA,123519,3900.50,S,07600.25,E,4,,,001789,F,,,,*");
  for (const std::string* s : {&out.gga, &out.gsa, &out.gsv, &out.vtg}) {
    ASSERT_GE(s->size(), 5u);
    EXPECT_EQ(s->substr(s->size() - 2), "\r\n");
    EXPECT_EQ(gps::CheckSentence(s->substr(0, s->size() - 2)), gps::Checksum::kGood) << *s;
  }
  EXPECT_EQ(out.vtg.substr(0, 22), "$GPVTG,090,T,,M,010,N,");
  // Without a course and speed there is no VTG; without an altitude the field stays empty.
  out = gps::RowSentences("N0CALL   1@221235z3900.50N/07600.25W>", "000000");
  EXPECT_TRUE(out.vtg.empty());
  EXPECT_EQ(out.gga.substr(0, 42), "$GPGGA,000000,3900.50,N,07600.25,W,4,,,,F,");
}

TEST(NmeaGsv, SatellitesInView) {
  std::array<gps::SatelliteView, 4> sats;
  ASSERT_EQ(
      gps::ReadGsv("$GPGSV,2,1,08,01,40,083,46,02,17,308,,12,07,344,39,14,22,228,45*70", sats), 4);
  EXPECT_EQ(sats[0].number, 1);
  EXPECT_EQ(sats[0].elevation, 40);
  EXPECT_EQ(sats[0].azimuth, 83);
  EXPECT_EQ(sats[0].signal, 46);
  EXPECT_EQ(sats[1].signal, -1);  // not tracked
  // An elevation above 90 or an azimuth of 360 or more is no satellite.
  EXPECT_EQ(gps::ReadGsv("$GPGSV,1,1,02,01,95,083,46,02,17,360,20", sats), 0);
}

}  // namespace
