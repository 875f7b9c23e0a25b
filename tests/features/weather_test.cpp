// Weather of the station's rows: the fields of the manual report, the weather-service lines
// with their garbled rule, the manual entry with its lifetime, the service file read into the
// site rows, and stepping through the weather stations with N.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "features/commands.h"
#include "features/features.h"
#include "features/weather_forms.h"
#include "lists/station_commands.h"
#include "maps/map_view.h"
#include "stations/database.h"
#include "support/vexo_fixture.h"
#include "transmit/scheduler.h"

namespace {

using namespace features;

// Each helper turns one typed answer into a fixed-width piece of the report, so these cases pin
// padding, limits and what an unusable answer becomes. A wind direction is three digits: "45"
// gives "045", while "400", "NNE" and "-20" all give "000".
TEST(WeatherForms, ManualReportFields) {
  constexpr EntryUnits kF = EntryUnits::kImperial, kC = EntryUnits::kMetric;
  EXPECT_EQ(WindDirectionField("45"), "045");
  EXPECT_EQ(WindDirectionField("400"), "000");
  EXPECT_EQ(WindDirectionField("360"), "360");
  EXPECT_EQ(WindDirectionField("NNE"), "000");
  EXPECT_EQ(WindDirectionField("-20"), "000");
  EXPECT_EQ(WindSpeedField("12", kF), "/012");
  EXPECT_EQ(WindSpeedField("16", kC), "/010");  // km/h: INT(16 / 1.61 + 0.5)
  EXPECT_EQ(WindSpeedField("99999", kF), "/999");
  EXPECT_EQ(EntryFahrenheit("20", kC), 68);  // INT(20 * 1.8 + 32.5)
  EXPECT_EQ(TemperatureField(68), "/t 68");
  EXPECT_EQ(TemperatureField(-5), "/t -5");
  // The figure has three places after "/t", blank-padded in front, so a lower value is held at -99
  // to keep the width.
  EXPECT_EQ(TemperatureField(-1000), "/t-99");
  EXPECT_EQ(TemperatureField(105), "/t105");
  // The dew point only below the temperature, in the same units.
  EXPECT_EQ(DewPointField("68", 68, kF), "");
  // 20 Celsius converts to 68 Fahrenheit, which equals the temperature already converted, so no
  // dew point is written.
  EXPECT_EQ(DewPointField("20", 68, kC), "");
  EXPECT_EQ(DewPointField("50", 68, kF), "/D 50");
  EXPECT_EQ(DewPointField("", 68, kF), "");
  EXPECT_EQ(PrecipitationField("5"), "/R005");
  // A trailing S in either case makes the figure snow, which is written without the slash that
  // rain has; an S with no figure gives nothing.
  EXPECT_EQ(PrecipitationField("2S"), "s002");
  EXPECT_EQ(PrecipitationField("2s"), "s002");
  EXPECT_EQ(PrecipitationField("S"), "");
  EXPECT_EQ(PrecipitationField(""), "");
  // Only the last four digits are kept, so 10132 loses its leading 1, and a shorter figure is
  // zero-padded.
  EXPECT_EQ(PressureField("10132"), "b0132");
  EXPECT_EQ(PressureField("987"), "b0987");
  EXPECT_EQ(PressureField(""), "");
}

// A line holds a four-character station, three of conditions, the time, then temperature, dew
// point, wind and pressure between slashes. Wind 2710 reads as 27 tens of degrees at 10, giving
// 270/010; pressure 152 gains a zero, giving b1520. Zero padding goes in front of a minus sign, so
// -5 becomes t0-5.
TEST(WeatherForms, ServiceObservations) {
  struct Case {
    std::string line;
    bool garbled;
    std::string weather;
  } cases[] = {
      {"KBWICLR1254/45/30/2710/152/ remarks", false, "270/010/t045d030b1520/NWS data"},
      {"KDMHRA 1254/-5/-12/3605/101", false, "360/005/t0-5d-12b1010/NWS data"},
      {"KMTNFG 1254/135/30/2710/152", true, ""},  // too hot
      {"KMTNFG 1254/45/131/2710/152", true, ""},  // dew point too high
      {"KMTNFG 1254/45/30/3710/152", true, ""},   // no such direction
      {"KMTNFG 1254/99999999/30/2710/152", true, ""},
      {"KMTNFG 1254/45/30", true, ""},              // fields missing
      {"KMTNFG 1254/45/30/27", true, ""},           // cut short
      {"KMTNFG 1254/4\xE9/30/2710/152", true, ""},  // 8-bit bytes
      {"KMTNFG 1254/!!/30/2710/152", true, ""},     // punctuation sorts before digits
      {"KMTN", true, ""},
  };
  for (const Case& c : cases) {
    NwsObservation o = ReadNwsObservation(c.line);
    EXPECT_EQ(o.garbled, c.garbled) << c.line;
    // The garbled notice is 17 characters plus 19 blanks, 36 in all.
    EXPECT_EQ(o.weather, c.garbled ? "NWS Wx garbled..." + std::string(19, ' ') : c.weather)
        << c.line;
  }
  // The station and the time with its slash are dropped, so the conditions run straight into the
  // temperature; the control byte becomes a blank.
  EXPECT_EQ(NwsStatusText("KBWICLR1254/45/30/2710/152/ remarks\x07"),
            "CLR45/30/2710/152/ remarks ");
}

class WeatherStation : public ::testing::Test {
 protected:
  WeatherStation() : vexo(*f.vexo), db(vexo.db()), s(vexo.settings()) {
    f.machine->set_error_sink(&vexo.errors());
    db.position_line(0).Assign("OWN       @221200z3918.00N/07636.00W-Home");
    db.status_line(0).Assign("OWN       221200 >221200zOld status");
    // The two stamps differ so that a test can tell which one a status line took in which place.
    vexo.state().local_stamp = "221300 ";
    vexo.state().utc_stamp = "221800z";
  }
  // Keys are queued, so a test calls this before the command that asks for them.
  void Keys(std::string_view typed) {
    for (char c : typed) f.machine->PushKey(std::string(1, c));
  }
  int Add(std::string_view line) {
    int r = db.AddStation(std::string(line.substr(0, 9)));
    db.position_line(r).Assign(std::string(line));
    return r;
  }
  std::string Row(int r) { return db.position_line(r).str(); }
  std::string Notice() { return vexo.screen().GridRow(1).substr(12, 38); }

  // The fixture must stay declared before the references: members are initialised in declaration
  // order, and vexo is bound through it.
  testing_support::VexoFixture f;
  app::Vexo& vexo;
  stations::Database& db;
  core::Settings& s;
};

TEST_F(WeatherStation, ManualEntryInMetricLastsItsTime) {
  s.metric = true;
  // Direction, km/h, Celsius, dew point equal to the temperature, snow, pressure, conditions.
  Keys("E45\r16\r20\r20\r2S\r10132\rfoggy\r");
  WxMenu(vexo);
  // 16 km/h became 010 and 20 Celsius became 68; the equal dew point is left out and the snow
  // follows the pressure. The blanks fill the row to its 80 columns.
  EXPECT_EQ(Row(0).substr(36), "_045/010/t 68b0132s002/Manual" + std::string(15, ' '));
  EXPECT_EQ(db.status_line(0).str().substr(0, 30), "OWN       221300 >221800zFOGGY");
  EXPECT_EQ(s.position_interval_s, 15);
  EXPECT_EQ(s.status_interval_s, 15);
  // Due now, so the new report does not wait for the interval.
  EXPECT_EQ(vexo.scheduler().position_due_time, vexo.Now());
  EXPECT_NE(Notice().find("045:"), std::string::npos);

  // The lifetime is tested at its edge: at 1800 seconds the weather still stands, at 1802 it has
  // expired.
  f.clock->Advance(1800);
  ExpireManualWeather(vexo);
  EXPECT_EQ(Row(0)[36], '_');
  f.clock->Advance(2);
  ExpireManualWeather(vexo);
  EXPECT_EQ(Row(0)[36], '-') << "the own symbol comes back";
  EXPECT_FALSE(vexo.features().manual_weather);
}

// Site rows are those with W as the symbol at index 36; the weather goes in from index 37. Q3WX
// has "_" there, so its row must stay untouched although the file names it.
TEST_F(WeatherStation, ServiceFileFillsTheSiteRows) {
  const int wx = Add("Q3WX      @221210z3922.08N/07633.60W_220/004g009t041");
  const int bwi = Add("KBWI      @221200z3910.50N/07640.08WW");
  const int dmh = Add("KDMH      @221200z3917.04N/07636.48WW");
  db.AddStatus("KBWI     ");
  {
    std::ofstream out(f.dir.path() + "/NWSDATA.TXT");
    out << "KBWICLR1254/45/30/2710/152/ light haze\r\n"
        << "Q3WXRA 1254/45/30/2710/152\r\n"  // before the first site row: not read
        << "\r\n"
        << "KDMHFG 1254/45/30/9910/152\r\n";
  }
  // Enter alone at the file question takes NWSDATA.TXT, the name written above.
  Keys("G\r");
  WxMenu(vexo);
  // Index 13 is the hour and minute, after the "@" and the two-digit day.
  EXPECT_EQ(Row(bwi).substr(13, 4), "1254");
  EXPECT_EQ(Row(bwi).substr(37, 30), "270/010/t045d030b1520/NWS data");
  // Wind 9910 would be 990 degrees, so the row gets the notice instead of weather.
  EXPECT_EQ(Row(dmh).substr(37, 36), "NWS Wx garbled..." + std::string(19, ' '));
  EXPECT_EQ(Row(wx).substr(36, 16), "_220/004g009t041");
  const std::string st = db.status_line(db.FindStatus("KBWI     ")).str();
  EXPECT_EQ(st.substr(20, 4), "1254");
  EXPECT_EQ(st.substr(25, 20), "CLR45/30/2710/152/ l");
  EXPECT_EQ(vexo.screen().GridRow(vexo.display().text_rows - 1).substr(0, 9), "NWS done.");

  // A missing file goes to the error handler; the rows stay.
  Keys("GNOFILE.TXT\r");
  WxMenu(vexo);
  EXPECT_EQ(vexo.errors().last_error, 53);
  EXPECT_EQ(Row(bwi).substr(37, 7), "270/010");
}

// Both weather symbols, "_" and W, take part and the car between them is passed over. The second
// round shows that the cleared state after the last station leads back to the first.
TEST_F(WeatherStation, NextWeatherStationCyclesThenClears) {
  const int a = Add("Q3WX      @221210z3922.08N/07633.60W_220/004g009t041");
  Add("Q3CAR     @221210z3922.08N/07633.60W>090/030");
  const int b = Add("KBWI      @221200z3910.50N/07640.08WW270/010/t045d030b1520/NWS data");
  // A hooked station is set beforehand to show that stepping releases it.
  db.set_hooked_station(2);
  for (int round = 0; round < 2; ++round) {
    lists::ShowNextWeatherStation(vexo);
    EXPECT_EQ(vexo.features().weather_shown_row, a);
    // The literal is split because F is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(Notice().substr(0, 27),
              "Q3WX      220:004 MPH 041\xF8"
              "F");
    EXPECT_EQ(db.hooked_station(), -1);
    lists::ShowNextWeatherStation(vexo);
    EXPECT_EQ(vexo.features().weather_shown_row, b);
    EXPECT_EQ(Notice().substr(0, 10), "KBWI      ");
    // The station's block: the map cursor on it and its call and position at row.
    EXPECT_NEAR(vexo.map_view().cursor_lat(), 39.175f, 0.001f);
    // 07640.08W is 76 + 40.08 / 60 = 76.668 degrees, with west counted as positive.
    EXPECT_NEAR(vexo.map_view().cursor_lon(), 76.668f, 0.001f);
    const int rows = vexo.display().text_rows;
    EXPECT_EQ(vexo.screen().GridRow(rows - 3).substr(0, 18), " Cursr@ KBWI      ");
    EXPECT_EQ(vexo.screen().GridRow(rows - 2).substr(0, 5), " Pos:");
    lists::ShowNextWeatherStation(vexo);
    EXPECT_EQ(vexo.features().weather_shown_row, -1);
    EXPECT_EQ(Notice(), std::string(38, ' '));
  }
}

}  // namespace
