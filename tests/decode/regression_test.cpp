// Every input the fuzzer keeps (seeds and inputs that once crashed) runs through the decoder
// here too, so that the ordinary and the sanitizer test runs hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../fuzz/decode_driver.h"
#include "support/vexo_fixture.h"

TEST(DecodeRegressions, KeptFuzzInputs) {
  testing_support::VexoFixture f;
  std::filesystem::path dir = std::filesystem::path(VEXO_TEST_DATA_DIR) / "../fuzz/corpus_decode";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    decode_fuzz::Feed(*f.vexo, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++count;
  }
  EXPECT_GT(count, 0);
}
