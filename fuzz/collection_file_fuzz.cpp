// The collection file (CharacterData.txt), read as SaveData::LoadCharacter reads it.
#include "collection/SaveData.h"
#include "fuzz/FuzzInput.h"
#include "platform/storage/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const Cobalune::Pottery::SaveData::Reading reading = Cobalune::Pottery::SaveData::ParseCollection(fuzz::Text(data, size));
  // A collection read back is written as the game writes it on the next save.
  if (reading.collection) (void)plat::json::Write(*reading.collection);
  return 0;
}
