#pragma once
// A sound that belongs to an object and follows it: played once each time the object shows,
// looped while it shows, or the scene's music while it shows. Hiding the object, or the end of
// its scene, stops a loop and lets the music go.
//
//   fire.AddComponent<AudioSource>([](AudioSource& a) { a.clip = "kiln"; a.mode = AudioSource::Mode::Loop; });
//   canvas.AddComponent<AudioSource>([](AudioSource& a) { a.clip = "music"; a.mode = AudioSource::Mode::Music; });
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/Audio.h"

namespace plat {

class AudioSource : public Component {
 public:
  enum class Mode { Once, Loop, Music };

  std::string clip;  // a sound's name
  Mode mode = Mode::Once;
  float volume = 1;  // of a loop, under the effects volume

  const Audio::Loop& loop() const { return loop_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Audio::Loop loop_;
};

}  // namespace plat
