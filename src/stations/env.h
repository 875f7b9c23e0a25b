// The station tables as the rooms above them reach them: the shared context, the tables, and
// what the tables' users below the shell need from it (stations/needs.h). The tables
// themselves take only their collaborators. The program shell fills it in once, as it builds
// the station.
#pragma once

#include "core/context.h"

namespace stations {

class Database;
class Needs;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Database& db() const { return *db_; }
  Needs& needs() const { return *needs_; }
  void Wire(Database& db, Needs& needs) {
    db_ = &db;
    needs_ = &needs;
  }

 private:
  Database* db_ = nullptr;
  Needs* needs_ = nullptr;
};

}  // namespace stations
