// Compiled once per set of features the renderer asks for (#defines put in front):
// a software rasteriser pays for every branch on every pixel, so the features an
// object does not use are not in its program at all.
#ifndef LIT
#define LIT 0
#endif
#ifndef SHADOW
#define SHADOW 0      // 0 none, 1 one lookup, 2 soft
#endif
#ifndef BUMPED
#define BUMPED 0
#endif
#ifndef SPECBAKE
#define SPECBAKE 0
#endif
#ifndef LIGHTS
#define LIGHTS 0      // how many point and spot lights (0-4)
#endif
#ifndef SPOTS
#define SPOTS 0       // 1: some of those lights are spots
#endif
#ifndef PROBE
#define PROBE 0
#endif
#ifndef REFLECT
#define REFLECT 0
#endif
#ifndef FOG
#define FOG 0         // 0 off, 1 linear, 2 exp, 3 exp2
#endif
#ifndef MAINTEX
#define MAINTEX 1     // 0: no texture, the colour made linear per vertex
#endif

in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
in vec4 vProjPos;
#if !MAINTEX
in vec3 vAlbedo;
#endif

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uGlossiness;
uniform float uSpecPower;       // exp2(glossiness * 10 + 1)
uniform float uSpecScale;       // (power + 8) / 25 * glossiness * 0.35
uniform vec3 uEmission;         // linear
uniform vec3 uCameraPos;
uniform vec3 uSunDir;           // direction the light travels
uniform vec3 uSunColor;         // linear, intensity included; zero when off
uniform vec3 uAmbient;          // linear
uniform vec3 uSkyTopLinear;
uniform vec3 uSkyGroundLinear;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec2 uShadowUsed;       // the corner of the map this camera's box was drawn in
uniform vec4 uFog;              // unused, density, start, end
uniform vec3 uFogColor;         // linear
uniform float uReflectivity;
uniform sampler2D uReflectionTex;
uniform sampler2D uBumpMap;
uniform vec3 uLightmapDir;      // baked light: the direction it comes from
uniform vec3 uLightmapColor;   // linear
uniform sampler2D uSpecBake;    // baked shine, looked up by the reflected view
uniform samplerCube uSpecCube;  // the nearest reflection probe
uniform float uProbeStrength;
uniform vec4 uLightPos[4];      // xyz position, w 1 / range squared
uniform vec4 uLightColor[4];    // linear, intensity included
uniform vec4 uLightSpot[4];     // xyz direction, w cos(half cone); -2 for a point light

out vec4 fragColor;

// Tangent frame from screen derivatives: normal maps without stored tangents.
vec3 Bump(vec3 n) {
  vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float invmax = inversesqrt(max(dot(t, t), dot(b, b)) + 1e-12);
  vec3 m = texture(uBumpMap, vUv).xyz * 2.0 - 1.0;
  return normalize(mat3(t * invmax, b * invmax, n) * m);
}

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// c^(1/2.2) from two square roots (single instructions) instead of pow's logarithm and
// exponential on every channel of every pixel: within half a level of 255 on 0..1.
vec3 ToSrgb(vec3 c) {
  vec3 x = max(c, vec3(0.0));
  vec3 s = sqrt(x), q = sqrt(s);
  return 0.06361958 * q + 1.04415166 * s - 0.16669414 * x + 0.05962556 * x * s;
}

#if FOG
float FogFactor(float d) {
#if FOG == 1
  float f = (uFog.w - d) / max(uFog.w - uFog.z, 1e-4);
#elif FOG == 2
  float f = exp(-uFog.y * d);
#else
  float f = exp(-(uFog.y * d) * (uFog.y * d));
#endif
  return clamp(f, 0.0, 1.0);
}
#endif

#if SHADOW
float Shadow() {
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW == 2
  // 3 x 3 taps, each a bilinear comparison, 1.35 texels apart: the spread of a 4 x 4 grid
  // a texel apart (about 1.2 texels) with nine lookups instead of sixteen; closer than two
  // texels, so the ramps overlap and the edge stays smooth. (Four taps, in a square or a
  // rotated grid, leave the map's texel staircase visible along long shadow edges.)
  vec2 at = p.xy * uShadowUsed;
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(at + vec2(float(x), float(y)) * (1.35 * uShadowTexel), p.z));
  lit /= 9.0;
#else
  float lit = texture(uShadowMap, vec3(p.xy * uShadowUsed, p.z));
#endif
  // Fade out towards the edge of the shadowed area.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, mix(1.0, lit, uShadowStrength), fade);
}
#endif

void main() {
#if MAINTEX
  vec4 tex = texture(uMainTex, vUv);
  vec4 base = uColor * tex * vColor;
  vec3 albedo = ToLinear(base.rgb);
#else
  vec4 base = vec4(0.0, 0.0, 0.0, uColor.a * vColor.a);
  vec3 albedo = vAlbedo;
#endif
  vec3 color;
#if LIT
  {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#if BUMPED
    n = Bump(n);
#endif
    vec3 l = -uSunDir;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float ndl = max(dot(n, l), 0.0);
#if SHADOW
    float shadow = ndl > 0.0 ? Shadow() : 1.0;
#else
    float shadow = 1.0;
#endif
    // Sky above, ground bounce below.
    vec3 ambient = uAmbient * (0.9 + 0.3 * n.y) + 0.25 * mix(uSkyGroundLinear, uSkyTopLinear, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float power = uSpecPower;
    float specular = pow(max(dot(n, h), 0.0), power) * uSpecScale;
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = (facing * facing) * (facing * facing) * 0.12;
    color = albedo * (ambient + uSunColor * ndl * shadow) + uSunColor * specular * ndl * shadow + ambient * rim;
#if BUMPED
    vec3 bl = normalize(uLightmapDir);
    color += albedo * uLightmapColor * max(dot(n, bl), 0.0);
#if SPECBAKE
    vec3 r = reflect(-v, n);
    color += ToLinear(texture(uSpecBake, r.xz * 0.5 + 0.5).rgb) * uGlossiness * 0.25 * max(dot(n, bl), 0.0);
#endif
#endif
#if LIGHTS
    // A fixed count, unrolled: indexed by a loop counter the arrays would be read per
    // pixel on a software rasteriser.
    for (int i = 0; i < LIGHTS; ++i) {
      vec3 d = uLightPos[i].xyz - vWorldPos;
      float d2 = max(dot(d, d), 1e-8);
      vec3 ld = d * inversesqrt(d2);
      // Smooth to zero at the range, bright near the source (x = distance / range).
      float x2 = min(d2 * uLightPos[i].w, 1.0);
      float att = (1.0 - x2) * (1.0 - x2) / (1.0 + 4.0 * x2);
#if SPOTS
      float cone = clamp((dot(-ld, uLightSpot[i].xyz) - uLightSpot[i].w) / max((1.0 - uLightSpot[i].w) * 0.25, 1e-3), 0.0, 1.0);
#else
      float cone = 1.0;  // point lights only: no cone
#endif
      float ldn = max(dot(n, ld), 0.0);
      float ls = pow(max(dot(n, normalize(ld + v)), 0.0), power) * uSpecScale;
      color += uLightColor[i].rgb * att * cone * ldn * (albedo + ls);
    }
#endif
  }
#else
  color = albedo;
#endif
#if PROBE && LIT
  {
    // Glossy surfaces mirror the probe's view of their surroundings, more at grazing angles.
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float fr = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 env = ToLinear(texture(uSpecCube, reflect(-v, n)).rgb);
    color = mix(color, env, clamp(uGlossiness * uGlossiness * (0.35 + 0.65 * fr) * uProbeStrength, 0.0, 1.0));
  }
#endif
#if REFLECT
  {
    // A clean mirror, softened a little by roughness, stronger at grazing angles.
    vec2 ruv = vProjPos.xy / vProjPos.w;
    float blur = (1.0 - uGlossiness) * 0.004;
    vec3 refl = ToLinear(texture(uReflectionTex, ruv).rgb) * 0.4;
    refl += ToLinear(texture(uReflectionTex, ruv + vec2(blur, blur)).rgb) * 0.15;
    refl += ToLinear(texture(uReflectionTex, ruv + vec2(-blur, blur)).rgb) * 0.15;
    refl += ToLinear(texture(uReflectionTex, ruv + vec2(blur, -blur)).rgb) * 0.15;
    refl += ToLinear(texture(uReflectionTex, ruv + vec2(-blur, -blur)).rgb) * 0.15;
    vec3 nv = normalize(vNormal);
    float fresnel = pow(1.0 - clamp(abs(dot(nv, normalize(uCameraPos - vWorldPos))), 0.0, 1.0), 5.0);
    color = mix(color, refl, clamp(uReflectivity + (1.0 - uReflectivity) * fresnel * 0.8, 0.0, 1.0));
  }
#endif
  color += uEmission;
#if FOG
  color = mix(uFogColor, color, FogFactor(length(vWorldPos - uCameraPos)));
#endif
  fragColor = vec4(ToSrgb(color), base.a);
}
