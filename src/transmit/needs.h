// What the transmit scheduler needs from the subsystems above it. The program shell answers
// each need.
#pragma once

#include <string>

namespace transmit {

class Needs {
 public:
  virtual ~Needs() = default;

  // Message delivery: send what is due. `key` is ' ' on the transmit tick, 'M' or 'B' from the
  // XMT WHICH menu (messages only; messages and bulletins); with the last command "X" everything
  // due or not goes now.
  virtual void SendMessages(char key) = 0;
  // Message delivery: the clock fell back at midnight; every retry time becomes its interval.
  virtual void RearmMessages() = 0;
  // Message store: the number of own outgoing message lines and one of them (1-based).
  virtual int OutgoingCount() = 0;
  virtual std::string OutgoingLine(int index) = 0;
  // Message delivery: a line waits for its next try at NextMessageDue().
  virtual bool MessagePending() = 0;
  virtual float NextMessageDue() = 0;
  // GPS: the PC clock waits for the next GPS time to set its minutes.
  virtual bool TimeLockRequested() = 0;
  // Logs: the NMEA log is being written.
  virtual bool NmeaLogOpen() = 0;
  // Weather: a manual weather report that has stood its half hour gives the own row its
  // symbol back.
  virtual void ExpireManualWeather() = 0;
};

}  // namespace transmit
