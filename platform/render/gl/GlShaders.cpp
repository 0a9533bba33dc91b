#include "platform/render/gl/GlShaders.h"

namespace plat::gl {

namespace {

// One vertex shader for every program: world position, normal and uv for the fragment stage.
constexpr const char* kVertex = R"glsl(#version 330 core
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;

in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // Left as the mesh gives it (the pot's normals are not unit length); normalised per fragment.
  vNormal = uNormalMatrix * aNormal;
  vUV = aUV;
  gl_Position = uViewProjection * world;
}
)glsl";

constexpr const char* kFragmentHeader = R"glsl(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;

out vec4 fragColor;

vec3 SafeNormalize(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }
)glsl";

// Lighting of the lit programs. Colours arrive display-encoded, as pictures and colour pickers
// give them, and are lit in linear light.
constexpr const char* kLighting = R"glsl(
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;         // linear
uniform int uLightCount;
uniform vec4 uLightVector[4];  // kMaxLights entries. w = 0: xyz points towards the light; w = 1: xyz is its position
uniform vec4 uLightColor[4];   // rgb: linear colour times intensity; a: a point light's range

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// Rolls the brightest channel off towards 1 and scales the others with it, so brightly lit clay
// keeps its hue instead of washing out to yellow-white; then encodes for the display.
vec3 ToDisplay(vec3 c) {
  const float knee = 0.8;
  float peak = max(c.r, max(c.g, c.b));
  if (peak > knee) {
    float mapped = knee + (1.0 - knee) * (1.0 - exp(-(peak - knee) / (1.0 - knee)));
    c *= mapped / peak;
  }
  return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2));
}

struct Surface {
  vec3 albedo;     // linear
  vec3 normal;     // unit, on the viewer's side
  float specular;  // strength of the highlight
  float exponent;  // Blinn-Phong exponent
  float wrap;      // how far light wraps past the terminator (soft, scattering materials)
};

// Unit direction towards light i, and the share of it that reaches `position`.
vec3 TowardsLight(int i, vec3 position, out float attenuation) {
  vec4 v = uLightVector[i];
  if (v.w < 0.5) {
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

vec3 Shade(Surface s, vec3 position) {
  vec3 N = s.normal;
  vec3 V = SafeNormalize(uCameraPosition - position);
  // Sky a little brighter than the floor, so the side away from the lights still shows its shape.
  vec3 colour = s.albedo * uAmbient * mix(0.75, 1.15, N.y * 0.5 + 0.5);
  // A damp sheen at grazing angles, for shiny surfaces.
  float fresnel = pow(1.0 - max(dot(N, V), 0.0), 5.0);
  colour += uAmbient * fresnel * s.specular * 0.5;
  // Keeps a broad highlight from outshining a tight one of the same strength.
  float normalisation = (s.exponent + 8.0) / 64.0;
  for (int i = 0; i < uLightCount; ++i) {
    float attenuation;
    vec3 L = TowardsLight(i, position, attenuation);
    vec3 radiance = uLightColor[i].rgb * attenuation;
    float NdotL = dot(N, L);
    float lambert = max(NdotL, 0.0);
    // Light scattered just under the surface comes out warmer (more saturated) than it went in.
    float wrapped = clamp((NdotL + s.wrap) / (1.0 + s.wrap), 0.0, 1.0);
    vec3 scatter = s.albedo * mix(vec3(1.0), s.albedo, 0.5) * (wrapped - min(wrapped, lambert)) * 0.6;
    vec3 H = SafeNormalize(L + V);
    float highlight = s.specular * normalisation * pow(max(dot(N, H), 0.0), s.exponent) * lambert;
    colour += (s.albedo * lambert + scatter + vec3(highlight)) * radiance;
  }
  return colour;
}
)glsl";

constexpr const char* kUnlit = R"glsl(
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;  // xy scale, zw offset

void main() { fragColor = uColor * texture(uMainTex, vUV * uMainTexST.xy + uMainTexST.zw); }
)glsl";

constexpr const char* kStandard = R"glsl(
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform float uGlossiness;

void main() {
  vec4 base = uColor * texture(uMainTex, vUV * uMainTexST.xy + uMainTexST.zw);
  vec3 N = SafeNormalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  Surface s;
  s.albedo = ToLinear(base.rgb);
  s.normal = N;
  s.specular = mix(0.1, 0.5, uGlossiness);
  s.exponent = exp2(10.0 * clamp(uGlossiness, 0.0, 1.0) + 1.0);
  s.wrap = 0.0;
  fragColor = vec4(ToDisplay(Shade(s, vWorldPosition)), base.a);
}
)glsl";

constexpr const char* kPottery = R"glsl(
uniform vec4 uDiffuseColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform sampler2D uBumpMap;  // tangent space, +x along u, +y along v
uniform vec4 uBumpMapST;
uniform float uNormalIntensity;  // 0: no bump
uniform float uSpecIntensity;
uniform float uGlossiness;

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
  vec4 base = uDiffuseColor * texture(uMainTex, vUV * uMainTexST.xy + uMainTexST.zw);
  if (uNormalIntensity != 0.0) {
    vec2 bumpUV = vUV * uBumpMapST.xy + uBumpMapST.zw;
    vec3 bump = texture(uBumpMap, bumpUV).xyz * 2.0 - 1.0;
    bump.xy *= uNormalIntensity;
    mat3 frame;
    if (CotangentFrame(N, vWorldPosition, bumpUV, frame)) N = SafeNormalize(frame * bump);
  }
  Surface s;
  s.albedo = ToLinear(base.rgb);
  s.normal = N;
  s.specular = uSpecIntensity;
  s.exponent = exp2(10.0 * clamp(uGlossiness, 0.0, 1.0) + 1.0);
  s.wrap = 0.35;  // clay scatters a little light past the terminator
  fragColor = vec4(ToDisplay(Shade(s, vWorldPosition)), base.a);
}
)glsl";

constexpr const char* kOverlayVertex = R"glsl(#version 330 core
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

constexpr const char* kOverlayFragment = R"glsl(#version 330 core
uniform sampler2D uMainTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUV) * vColor; }
)glsl";

constexpr ProgramSource kSources[] = {
    {"Unlit", kVertex, {kFragmentHeader, "", kUnlit}},
    {"Standard", kVertex, {kFragmentHeader, kLighting, kStandard}},
    {"Pottery", kVertex, {kFragmentHeader, kLighting, kPottery}},
    {"Overlay", kOverlayVertex, {kOverlayFragment, "", ""}},
};
static_assert(std::size(kSources) == std::size_t(Program::Count));

}  // namespace

const ProgramSource& SourceOf(Program program) { return kSources[std::size_t(program)]; }

}  // namespace plat::gl
