// Weather that arrives without a position: a weather unit's raw data in a frame, and the
// positionless weather report, both folded into the station's row.
#include "core/basic.h"
#include "decode/decoder.h"
#include "decode/env.h"
#include "decode/weather.h"
#include "stations/database.h"

namespace decode {

namespace pos = stations::position;

void Decoder::RawWeatherFrame(int data_start, int info_length) {
  stations::Database& db = env_.db();
  RawWeather w =
      DecodeRawWeather(core::Mid(line_.view(), data_start), info_length, WeatherSource::kReceived);
  set_packet_tag("WX:");
  if (!w.decoded) return;
  int row = db.FindStation(source_.view());
  if (row < 0) {
    row = db.AddStation(source_.view());
    set_packet_tag("Add:");
  }
  stations::Line& station = db.position_line(row);
  station.SetAt(pos::kSymbolCode.column, '_');
  decoded_ = station;
  decoded_.SetAt(pos::kKind.column, '@');
  decoded_.Overwrite(pos::kStamp.column, env_.state().utc_stamp);
  decoded_.Set(pos::kWeatherComment, w.comment.view());
  update_ = true;
}

void Decoder::PositionlessWeather() {
  stations::Database& db = env_.db();
  PositionlessWeatherLine(db.position_line(db.current_row()).view(), Info(), scratch_);
  decoded_.Assign(scratch_.view());
  update_ = true;
}

}  // namespace decode
