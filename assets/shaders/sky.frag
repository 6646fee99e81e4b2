in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uFogOn;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// c^(1/2.2) from two square roots, as in standard.frag.
vec3 ToSrgb(vec3 c) {
  vec3 x = max(c, vec3(0.0));
  vec3 s = sqrt(x), q = sqrt(s);
  return 0.06361958 * q + 1.04415166 * s - 0.16669414 * x + 0.05962556 * x * s;
}

void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float y = dir.y;
  vec3 horizon = ToLinear(uSkyHorizon);
  vec3 c;
  if (y >= 0.0) c = mix(horizon, ToLinear(uSkyTop), pow(y, 0.55));
  else c = mix(horizon, ToLinear(uSkyGround), clamp(pow(-y, 0.4), 0.0, 1.0));
  if (uFogOn > 0.5) c = mix(c, ToLinear(uFogColor), pow(1.0 - abs(y), 10.0));
  float s = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * (pow(s, 900.0) * 6.0 + pow(s, 12.0) * 0.12);
  fragColor = vec4(ToSrgb(c), 1.0);
}
