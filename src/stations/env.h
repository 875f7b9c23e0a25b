// The station tables as the rooms above them reach them: the shared context and the tables.
// The tables themselves take only their collaborators. The program shell fills it in once, as
// it builds the station.
#pragma once

#include "core/context.h"

namespace stations {

class Database;

class Env : public core::Context {
 public:
  explicit Env(core::Context ctx) : core::Context(ctx) {}
  Database& db() const { return *db_; }
  void Wire(Database& db) { db_ = &db; }

 private:
  Database* db_ = nullptr;
};

}  // namespace stations
