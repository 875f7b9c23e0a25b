// The readers of the message layout: ids in the station's own form and in today's longer forms, the
// id of an acknowledgement, the addressee, and a query's area.
#include "decode/message_fields.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageFields, IdsAtTheEndOfAText) {
  struct Case {
    const char* text;
    const char* message;
    const char* reply_ack;
  } cases[] = {
      {"hello{5", "5", ""},     {"hello{%", "%", ""},  // one character, as it stands
      {"hello{:", ":", ""},     {"hello", "", ""},
      {"hello{", "", ""},       {"On my way{12", "12", ""},
      {"x{12345", "12345", ""}, {"x{123456", "", ""},  // too long to be an id
      {"x{AB}7", "AB", "7"},    {"x{AB}", "AB", ""},
      {"x{}7", "", ""},         {"a{b{3", "3", ""},  // the last "{" counts
      {"x{1-2", "", ""},        {"x{\x01", "", ""},
  };
  for (const Case& c : cases) {
    decode::MessageIds ids = decode::ReadMessageIds(c.text);
    EXPECT_EQ(ids.message.view(), c.message) << c.text;
    EXPECT_EQ(ids.reply_ack.view(), c.reply_ack) << c.text;
  }
}

TEST(MessageFields, AcknowledgementIds) {
  struct Case {
    const char* after;
    const char* id;
  } cases[] = {{"5", "5"},     {"12345", "12345"}, {"AB}CD", "AB"}, {"7 thanks", "7"},
               {"123456", ""}, {"", ""},           {":", ":"}};
  for (const Case& c : cases) EXPECT_EQ(decode::ReadAckId(c.after).view(), c.id) << c.after;
}

TEST(MessageFields, AddresseeInBothLayoutsAndCuts) {
  // The colon before the addressee is at position 12 of these lines.
  EXPECT_EQ(decode::MessageAddressee("AB1CD>VEXO:nocall   :hi", 11).view(), "NOCALL");
  EXPECT_EQ(decode::MessageAddressee("AB1CD>VEXO:NOCALL-12:hi", 11).view(), "NOCALL-12");
  // A blank before the third character does not end it.
  EXPECT_EQ(decode::MessageAddressee("AB1CD>VEXO:A BC     :hi", 11).view(), "A BC");
}

TEST(MessageFields, QueryArea) {
  decode::QueryArea none = decode::ReadQueryArea("?VEXO?");
  EXPECT_FALSE(none.given);
  EXPECT_EQ(none.radius_miles, 8192);
  decode::QueryArea a = decode::ReadQueryArea("?VEXO?39.000 -76.000 0050");
  EXPECT_TRUE(a.given);
  EXPECT_FLOAT_EQ(a.latitude, 39.0f);
  EXPECT_FLOAT_EQ(a.longitude, 76.0f);  // west positive
  EXPECT_EQ(a.radius_miles, 50);
  EXPECT_EQ(decode::ReadQueryArea("?VEXO? junk junk junk").radius_miles, 0);
}

}  // namespace
