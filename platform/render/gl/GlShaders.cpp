/*
 * Holds the GLSL text of the scene, overlay and image effect programs in reusable pieces, and
 * builds linked GL programs from them. A table row names a program, its switches and the pieces of
 * each stage; SourceOf picks the row by enum value, and LinkProgram compiles both stages from it
 * with the light counts written in as defines. One lighting piece serves the Standard, Pottery and
 * VertexLit programs, the last of which runs it at the vertices. A failure is logged and comes
 * back as 0. The code keeps no state of its own, but linking needs a current GL context.
 */
#include "platform/render/gl/GlShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"

namespace plat::gl {

namespace {

// One vertex shader for every 3D program: world position, normal, the main texture's coordinates
// and the colour for the fragment stage. What is linear across a triangle (a texture's tiling, a
// tint times the vertex colour) is worked out here, once a corner, rather than for every pixel;
// with VERTEX_LIGHTING (after the lighting piece) so is the light.
constexpr const char* kVertex = R"glsl(
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;  // xy scale, zw offset
#ifdef BUMP_MAP
uniform vec4 uBumpMapST;
out vec2 vBumpUV;
#endif
#ifdef TINTED_VERTEX_COLOR
uniform vec4 uColor;
#endif
#ifdef VERTEX_LIGHTING
uniform float uSpecularStrength;  // from the material's glossiness, per draw
uniform float uSpecularExponent;
uniform float uHighlightScale;
out vec3 vDiffuseLight;
out vec3 vAddedLight;
#endif

in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;  // white for a mesh without vertex colours

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;  // tiled for the main texture
out vec4 vColor;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // Left as the mesh gives it (the pot's normals are not unit length); normalised per fragment.
  vNormal = uNormalMatrix * aNormal;
  vUV = aUV * uMainTexST.xy + uMainTexST.zw;
#ifdef BUMP_MAP
  vBumpUV = aUV * uBumpMapST.xy + uBumpMapST.zw;
#endif
#ifdef TINTED_VERTEX_COLOR
  vColor = uColor * aColor;
#else
  vColor = aColor;
#endif
#ifdef VERTEX_LIGHTING
  Surface s;
  s.albedo = vec3(1.0);  // the texture's, multiplied in per pixel
  s.normal = SafeNormalize(vNormal);
  s.specular = uSpecularStrength;
  s.exponent = uSpecularExponent;
  s.highlightScale = uHighlightScale;
  s.wrap = 0.0;
  Lighting lit = Light(s, vWorldPosition);
  vDiffuseLight = lit.diffuse;
  vAddedLight = lit.added;
#endif
  gl_Position = uViewProjection * world;
}
)glsl";

// Leads the fragment stage of the four 3D programs. The inputs must keep the names and types that
// kVertex writes, because the two stages are matched by name at link time. vColor is left out:
// only the Unlit and Pottery pieces read it, and each declares it for itself.
constexpr const char* kFragmentHeader = R"glsl(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;

out vec4 fragColor;
)glsl";

// Lighting of the lit programs. Colours arrive display-encoded, as pictures and colour pickers
// give them, and are lit in linear light.
constexpr const char* kLighting = R"glsl(
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;         // linear
// LIGHT_COUNT (at most kMaxLights) is compiled in, so the loop over the lights unrolls: a software
// rasteriser runs a loop bounded at run time, and reads its arrays, lane by lane on every pixel.
// So is DIRECTIONAL_COUNT, the first lights that are directional: a software rasteriser works out
// both sides of a branch on every pixel, so each light pays only for its own kind.
uniform vec4 uLightVector[4];  // kMaxLights entries: directional, xyz towards the light; point, xyz its position
uniform vec4 uLightColor[4];   // rgb: linear colour times intensity; a: a point light's range

vec3 SafeNormalize(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }

// The display's curve, c^2.2 and back, without pow: a software rasteriser works a pow out as a
// logarithm and an exponential, each a long polynomial, for every channel of every pixel. Both
// are polynomials in t = c^(1/4) (two square roots) fitted to the curve over 0..1 for the
// largest error it makes in the 8-bit picture: decoding is at most 0.02 of a level off, encoding
// at most 0.11 of a level, so a pixel differs by one level at most, and seldom.
vec3 ToLinear(vec3 c) {
  vec3 x = max(c, vec3(0.0));
  vec3 t = sqrt(sqrt(x));
  return x * x * (0.0909765 + t * (1.0240972 - 0.1152044 * t));  // x^2 * x^0.2
}

// Rolls the brightest channel off towards 1 and scales the others with it, so brightly lit clay
// keeps its hue instead of washing out to yellow-white; then encodes for the display.
vec3 ToDisplay(vec3 c) {
  const float knee = 0.8;
  float peak = max(c.r, max(c.g, c.b));
  if (peak > knee) {
    float mapped = knee + (1.0 - knee) * (1.0 - exp(-(peak - knee) / (1.0 - knee)));
    c *= mapped / peak;
  }
  vec3 t = sqrt(sqrt(max(c, vec3(0.0))));
  return t * (0.0334442 + t * (1.2411057 + t * (-0.4153485 + t * 0.1412227)));  // c^(1/2.2)
}

struct Surface {
  vec3 albedo;     // linear
  vec3 normal;     // unit, on the viewer's side
  float specular;  // strength of the highlight
  float exponent;  // Blinn-Phong exponent
  float highlightScale;  // specular strength times the exponent's normalisation
  float wrap;      // how far light wraps past the terminator (with SCATTER: soft, scattering materials)
};

// Unit direction towards light i, and the share of it that reaches `position`.
vec3 TowardsLight(int i, vec3 position, out float attenuation) {
  vec4 v = uLightVector[i];
  if (i < DIRECTIONAL_COUNT) {
    attenuation = 1.0;
    return v.xyz;
  }
  vec3 toLight = v.xyz - position;
  float distance = length(toLight);
  float range = max(uLightColor[i].a, 1e-4);
  float window = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
  attenuation = window * window;  // smooth, and exactly nothing at the range
  return toLight / max(distance, 1e-5);
}

// The light a surface returns, in two parts: what its albedo multiplies (ambient and diffuse)
// and what comes on top (highlights, sheen, light scattered under the surface).
struct Lighting {
  vec3 diffuse;
  vec3 added;
};

Lighting Light(Surface s, vec3 position) {
  vec3 N = s.normal;
  vec3 V = SafeNormalize(uCameraPosition - position);
  Lighting lit;
  // Sky a little brighter than the floor, so the side away from the lights still shows its shape.
  lit.diffuse = uAmbient * mix(0.75, 1.15, N.y * 0.5 + 0.5);
  // A damp sheen at grazing angles, for shiny surfaces.
  float grazing = 1.0 - max(dot(N, V), 0.0);
  float grazing2 = grazing * grazing;
  float fresnel = grazing2 * grazing2 * grazing;  // grazing^5
  lit.added = uAmbient * (fresnel * s.specular * 0.5);
#ifdef SCATTER
  vec3 sheenScatter = s.albedo * mix(vec3(1.0), s.albedo, 0.5) * 0.6;
  float wrapScale = 1.0 / (1.0 + s.wrap);
#endif
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    float attenuation;
    vec3 L = TowardsLight(i, position, attenuation);
    vec3 radiance = uLightColor[i].rgb * attenuation;
    float NdotL = dot(N, L);
    float lambert = max(NdotL, 0.0);
#ifdef SCATTER
    // Light scattered just under the surface comes out warmer (more saturated) than it went in.
    float wrapped = clamp((NdotL + s.wrap) * wrapScale, 0.0, 1.0);
    vec3 scatter = sheenScatter * (wrapped - min(wrapped, lambert));
#else
    const vec3 scatter = vec3(0.0);
#endif
    vec3 H = SafeNormalize(L + V);
    float highlight = s.highlightScale * pow(max(dot(N, H), 0.0), s.exponent) * lambert;
    lit.diffuse += lambert * radiance;
    lit.added += (scatter + vec3(highlight)) * radiance;
  }
  return lit;
}

vec3 Shade(Surface s, vec3 position) {
  Lighting lit = Light(s, position);
  return s.albedo * lit.diffuse + lit.added;
}
)glsl";

// There is no conversion to linear light here, so the product stays display-encoded. The tint
// reaches this stage only through vColor, which is why the Unlit row defines TINTED_VERTEX_COLOR;
// without it the material's colour would have no effect. A tint of 0.5, a vertex colour of 0.8 and
// a texel of 0.5 give 0.2.
constexpr const char* kUnlit = R"glsl(
uniform sampler2D uMainTex;
in vec4 vColor;  // the tint times the vertex colour

void main() { fragColor = vColor * texture(uMainTex, vUV); }
)glsl";

// Lit per pixel and on both sides: the normal is turned over on back faces before Light sees it.
// Vertex colours are not read, and alpha skips both the lighting and the display curve. The wrap
// is set only to fill the struct, since Light reads it under SCATTER alone. A lit value of 1.0 is
// above the 0.8 knee, so ToDisplay brings it down to about 0.926 and encodes that to about 0.97.
constexpr const char* kStandard = R"glsl(
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uSpecularStrength;  // from the material's glossiness, per draw
uniform float uSpecularExponent;
uniform float uHighlightScale;

void main() {
  vec4 base = uColor * texture(uMainTex, vUV);
  vec3 N = SafeNormalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  Surface s;
  s.albedo = ToLinear(base.rgb);
  s.normal = N;
  s.specular = uSpecularStrength;
  s.exponent = uSpecularExponent;
  s.highlightScale = uHighlightScale;
  s.wrap = 0.0;
  fragColor = vec4(ToDisplay(Shade(s, vWorldPosition)), base.a);
}
)glsl";

// Lit at the corners and blended across: for large surfaces whose light changes little across
// a triangle, with no highlight small enough to fall between corners (a software rasteriser then
// lights a few hundred corners instead of every pixel). Only the side the normals face is lit.
constexpr const char* kVertexLit = R"glsl(
uniform vec4 uColor;
uniform sampler2D uMainTex;
in vec3 vDiffuseLight;
in vec3 vAddedLight;

void main() {
  vec4 base = uColor * texture(uMainTex, vUV);
  fragColor = vec4(ToDisplay(ToLinear(base.rgb) * vDiffuseLight + vAddedLight), base.a);
}
)glsl";

// The normal is turned towards the viewer before the frame is built, so bumps work on either face.
// Only the bump's x and y are scaled: a texel of (0.75, 0.5, 1.0) decodes to (0.5, 0, 1), and an
// intensity of 2 makes it (1, 0, 1), a steeper tilt along u. Where the uv does not change across
// the pixel, CotangentFrame returns false and the plain normal stays. The intensity test reads a
// uniform, so a whole draw takes the same branch and the derivatives inside stay defined. With a
// wrap of 0.35, scattered light fades out at N.L = -0.35 instead of 0.
constexpr const char* kPottery = R"glsl(
uniform vec4 uDiffuseColor;
uniform sampler2D uMainTex;
uniform sampler2D uBumpMap;  // tangent space, +x along u, +y along v
uniform float uNormalIntensity;  // 0: no bump
uniform float uSpecularStrength;  // the material's, per draw
uniform float uSpecularExponent;  // from its glossiness
uniform float uHighlightScale;
in vec4 vColor;  // white unless the mesh shades itself (the inside of a hollow pot)
in vec2 vBumpUV;

// The pot has no tangents, so the frame comes from the screen-space derivatives of position and
// uv ("cotangent frame"). Its axes are the gradients of u and v along the surface, scaled by the
// sign of the screen-space determinant; multiplying that sign back out makes the frame the same
// in a left- or right-handed world and on either face.
bool CotangentFrame(vec3 N, vec3 p, vec2 uv, out mat3 frame) {
  vec3 dp1 = dFdx(p);
  vec3 dp2 = dFdy(p);
  vec2 duv1 = dFdx(uv);
  vec2 duv2 = dFdy(uv);
  vec3 dp2perp = cross(dp2, N);
  vec3 dp1perp = cross(N, dp1);
  vec3 T = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 B = dp2perp * duv1.y + dp1perp * duv2.y;
  float size = max(dot(T, T), dot(B, B));
  float orientation = dot(cross(dp1, dp2), N) < 0.0 ? -1.0 : 1.0;
  float scale = orientation * inversesqrt(max(size, 1e-37));
  frame = mat3(T * scale, B * scale, N);
  return size > 0.0;
}

void main() {
  vec3 N = SafeNormalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec4 base = uDiffuseColor * texture(uMainTex, vUV);
  base.rgb *= vColor.rgb;
  if (uNormalIntensity != 0.0) {
    vec3 bump = texture(uBumpMap, vBumpUV).xyz * 2.0 - 1.0;
    bump.xy *= uNormalIntensity;
    mat3 frame;
    if (CotangentFrame(N, vWorldPosition, vBumpUV, frame)) N = SafeNormalize(frame * bump);
  }
  Surface s;
  s.albedo = ToLinear(base.rgb);
  s.normal = N;
  s.specular = uSpecularStrength;
  s.exponent = uSpecularExponent;
  s.highlightScale = uHighlightScale;
  s.wrap = 0.35;  // clay scatters a little light past the terminator
  fragColor = vec4(ToDisplay(Shade(s, vWorldPosition)), base.a);
}
)glsl";

// Turns pixels into clip space with the origin at the bottom left: on an 800 x 600 screen, (400,
// 150) becomes (0, -0.5). The attribute names match those of kVertex, so the locations LinkProgram
// binds hold for the overlay too.
constexpr const char* kOverlayVertex = R"glsl(
uniform vec2 uScreenSize;
in vec3 aPosition;  // only x and y are fed
in vec2 aUV;
in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// A complete fragment stage that declares its own inputs and output. Putting kFragmentHeader in
// front of it would declare vUV and fragColor twice. Texture and colour are multiplied as they
// are, with no lighting or display curve.
constexpr const char* kOverlayFragment = R"glsl(
uniform sampler2D uMainTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUV) * vColor; }
)glsl";

// Rows must stand in the order of Program, since SourceOf indexes by its value. A row's defines go
// into both stages, so BUMP_MAP makes kVertex write the vBumpUV that kPottery reads, and SCATTER
// reaches kLighting. VertexLit needs kLighting twice: before kVertex, whose main calls Light, and
// in the fragment stage for ToLinear and ToDisplay.
constexpr ProgramSource kSources[] = {
    {"Unlit", "#define TINTED_VERTEX_COLOR\n", {"", kVertex}, {kFragmentHeader, "", kUnlit}},
    {"Standard", "", {"", kVertex}, {kFragmentHeader, kLighting, kStandard}},
    {"VertexLit", "#define VERTEX_LIGHTING\n", {kLighting, kVertex}, {kFragmentHeader, kLighting, kVertexLit}},
    {"Pottery", "#define BUMP_MAP\n#define SCATTER\n", {"", kVertex}, {kFragmentHeader, kLighting, kPottery}},
    {"Overlay", "", {"", kOverlayVertex}, {kOverlayFragment, "", ""}},
};
// Catches a missing or surplus row at build time, but not two rows that have changed places.
static_assert(std::size(kSources) == std::size_t(Program::Count));

// ---- image effects ------------------------------------------------------------------------

// One triangle covering the whole target, made from the vertex index alone (no buffers).
constexpr const char* kFullScreenVertex = R"glsl(
out vec2 vUV;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));  // (0,0) (2,0) (0,2)
  vUV = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// Gives the effects one name for their source picture and one output, so each body adds only its
// own uniforms and main. vUV comes from kFullScreenVertex and runs from 0 to 1 over the visible
// part of its triangle.
constexpr const char* kEffectHeader = R"glsl(
uniform sampler2D uSource;
in vec2 vUV;
out vec4 fragColor;
)glsl";

// The whole source is stretched over the target whatever their two sizes are, because the lookup
// is by uv; how texels blend is left to the filter set for the source texture.
constexpr const char* kCopy = R"glsl(
void main() { fragColor = texture(uSource, vUV); }
)glsl";

// Four bilinear taps, each the mean of 2 x 2 texels, average the block a smaller texel covers.
constexpr const char* kDownsample = R"glsl(
uniform vec2 uSpread;  // from the centre to each tap, in uv
void main() {
  vec2 s = uSpread;
  fragColor = 0.25 * (texture(uSource, vUV - s) + texture(uSource, vUV + vec2(s.x, -s.y)) +
                      texture(uSource, vUV + vec2(-s.x, s.y)) + texture(uSource, vUV + s));
}
)glsl";

// One direction of a separable Gaussian. Each tap is a bilinear fetch placed between two texels
// so that it weighs both, which halves the fetches.
constexpr const char* kBlur = R"glsl(
uniform vec2 uStep;         // one texel along the blur, in uv
uniform float uCentreWeight;
uniform int uTapCount;      // on each side
uniform float uOffsets[8];  // kMaxBlurTaps, in texels
uniform float uWeights[8];
void main() {
  vec4 sum = texture(uSource, vUV) * uCentreWeight;
  for (int i = 0; i < uTapCount; ++i) {
    vec2 d = uStep * uOffsets[i];
    sum += (texture(uSource, vUV + d) + texture(uSource, vUV - d)) * uWeights[i];
  }
  fragColor = sum;
}
)glsl";

// Moves where each pixel samples along two sine waves, x with height and y with width, so
// straight lines ripple.
constexpr const char* kWobble = R"glsl(
uniform vec2 uAmplitude;  // in uv: the same number of pixels each way
uniform vec2 uWaves;      // radians over uv 0..1, and the phase
void main() {
  vec2 offset = uAmplitude * vec2(sin(vUV.y * uWaves.x + uWaves.y), cos(vUV.x * uWaves.x + uWaves.y));
  fragColor = texture(uSource, vUV + offset);
}
)glsl";

// Same order rule as kSources, this time against EffectProgram. The light defines that LinkProgram
// adds are present here as well, but no effect reads them.
constexpr ProgramSource kEffectSources[] = {
    {"Copy", "", {"", kFullScreenVertex}, {kEffectHeader, "", kCopy}},
    {"Downsample", "", {"", kFullScreenVertex}, {kEffectHeader, "", kDownsample}},
    {"Blur", "", {"", kFullScreenVertex}, {kEffectHeader, "", kBlur}},
    {"Wobble", "", {"", kFullScreenVertex}, {kEffectHeader, "", kWobble}},
};
// An EffectProgram added without its row stops the build here, instead of letting SourceOf read
// past the end of the table.
static_assert(std::size(kEffectSources) == std::size_t(EffectProgram::Count));

// Shaders and programs have separate queries in GL, so the caller says which kind `object` is. It
// must be called before the object is deleted.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports counts the terminator: a log of 20 characters reports 21. For an empty
  // log it may report 0, and the minimum of 1 still leaves a buffer to point at.
  std::string log(size_t(std::max(length, 1)), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log.c_str();  // drops the terminator GL wrote
}

// The version line, the program's own switches and its lights come before the pieces.
GLuint CompileShader(GLenum stage, const ProgramSource& source, const std::string& lights) {
  // The version directive has to come first, and the defines have to precede the pieces whose
  // #ifdef lines test them. The vector holds bare pointers, so `lights` must live until
  // glShaderSource has run.
  std::vector<const char*> pieces = {"#version 330 core\n", source.defines, lights.c_str()};
  if (stage == GL_VERTEX_SHADER) {
    pieces.insert(pieces.end(), source.vertex.begin(), source.vertex.end());
  } else {
    pieces.insert(pieces.end(), source.fragment.begin(), source.fragment.end());
  }
  const GLuint shader = glCreateShader(stage);
  // With no lengths given, GL reads each piece up to its terminator and joins them with nothing in
  // between. That is why each define ends in its own line break. GL copies the text, so the pieces
  // may go away afterwards.
  glShaderSource(shader, GLsizei(pieces.size()), pieces.data(), nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  // glCompileShader returns nothing, so success has to be asked for.
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  // The log belongs to the shader object, so it is read before the delete below.
  Debug::LogError(std::string("GlRenderer: the ") + source.name + " " + what + " shader does not compile:\n" + InfoLog(shader, false));
  glDeleteShader(shader);
  // GL never hands out 0 as a shader name, so LinkProgram can test for it.
  return 0;
}

}  // namespace

// The index is not checked: `program` must be a real entry, as Count itself lies one past the
// table. The reference stays valid for the life of the process.
const ProgramSource& SourceOf(Program program) { return kSources[std::size_t(program)]; }
const ProgramSource& SourceOf(EffectProgram program) { return kEffectSources[std::size_t(program)]; }

// Returns a program the caller owns and must delete, or 0 once the failure has been logged.
unsigned LinkProgram(const ProgramSource& source, LightSet lights) {
  // The GLSL light arrays have a fixed size, so a larger count would make the unrolled loop read
  // past them. A negative count becomes 0, which leaves only the ambient light.
  const int count = std::clamp(lights.count, 0, kMaxLights);
  // The directional count is held to the clamped total, not to kMaxLights. A set of 3 lights with
  // 1 directional gives LIGHT_COUNT 3 and DIRECTIONAL_COUNT 1: light 0 is treated as directional,
  // lights 1 and 2 as point lights.
  const std::string lightLine = "#define LIGHT_COUNT " + std::to_string(count) + "\n#define DIRECTIONAL_COUNT " +
                                std::to_string(std::clamp(lights.directional, 0, count)) + "\n";
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, source, lightLine);
  // Compiled even when the vertex stage has failed, so one attempt logs the errors of both.
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, source, lightLine);
  GLuint program = 0;
  if (vertex && fragment) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only at the next link, so these calls must stay ahead of
    // glLinkProgram. Fixed numbers let a vertex array set up once serve different programs.
    // Binding a name the program does not have is harmless: the overlay has no aNormal, and the
    // effects have no attributes at all.
    glBindAttribLocation(program, kAttribPosition, "aPosition");
    glBindAttribLocation(program, kAttribNormal, "aNormal");
    glBindAttribLocation(program, kAttribUV, "aUV");
    glBindAttribLocation(program, kAttribColor, "aColor");
    // Also read only at link time; it ties the fragment output to colour number 0.
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      Debug::LogError(std::string("GlRenderer: the ") + source.name + " program does not link:\n" + InfoLog(program, true));
      // Deleting the program detaches its shaders too, so this branch needs no detach calls.
      glDeleteProgram(program);
      program = 0;
    } else {
      // A shader that is still attached is only marked for deletion. Detaching lets the deletes
      // below free both at once, while the linked program keeps its own executable.
      glDetachShader(program, vertex);
      glDetachShader(program, fragment);
    }
  }
  // Reached on every path: when only one stage compiled, the other handle is 0 and the good shader
  // still has to be freed.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  return program;
}

}  // namespace plat::gl
