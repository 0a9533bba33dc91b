#pragma once
// GLSL 330 core sources of the GL backend's programs, and their compiling. A program is compiled
// from a vertex shader and a fragment shader made of several pieces (glShaderSource takes a
// list), so the lighting code is written once and shared by the lit programs.
#include <array>
#include <cstddef>

namespace plat::gl {

// Every program reads these vertex attributes at these locations.
inline constexpr unsigned kAttribPosition = 0;
inline constexpr unsigned kAttribNormal = 1;
inline constexpr unsigned kAttribUV = 2;
inline constexpr unsigned kAttribColor = 3;  // the overlay's per-vertex colour

// Texture units the samplers are bound to.
inline constexpr int kUnitMainTex = 0;
inline constexpr int kUnitBumpMap = 1;

// Most lights a lit program adds up; further lights are ignored.
inline constexpr int kMaxLights = 4;

// Overlay draws the 2D draw list in screen pixels over the finished 3D frame.
enum class Program { Unlit, Standard, VertexLit, Pottery, Overlay, Count };
// The lit programs are linked once for each set of lights they add up (see LightSet).
constexpr bool IsLit(Program program) {
  return program == Program::Standard || program == Program::VertexLit || program == Program::Pottery;
}

// Full-screen passes of the image effects; each samples "uSource" on unit kUnitSource.
enum class EffectProgram { Copy, Downsample, Blur, Wobble, Count };
inline constexpr int kUnitSource = 0;
// Bilinear taps on each side of a blur pass (each weighs two texels).
inline constexpr int kMaxBlurTaps = 8;

struct ProgramSource {
  const char* name;
  const char* defines;                // "#define" lines both stages start with
  std::array<const char*, 2> vertex;  // pieces, in order; unused ones are empty strings
  std::array<const char*, 3> fragment;
};

const ProgramSource& SourceOf(Program program);
const ProgramSource& SourceOf(EffectProgram program);

// The lights a lit program adds up, compiled in: how many, and how many of them (the first ones)
// are directional; the rest are point lights.
struct LightSet {
  int count = 0, directional = 0;
};

// Compiles and links a program with the attribute locations above, adding up `lights` (at most
// kMaxLights) if it is lit; 0 (and the compiler's message in the debug log) when it fails.
unsigned LinkProgram(const ProgramSource& source, LightSet lights = {});

}  // namespace plat::gl
