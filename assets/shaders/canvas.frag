in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vParams;  // corner radius, text flag, fill code, fill amount
uniform sampler2D uTex;
out vec4 fragColor;

const float PI = 3.14159265;

bool Filled(vec2 t, float code, float amount) {
  float method = mod(code, 4.0);
  float origin = mod(floor(code / 4.0), 4.0);
  bool clockwise = code >= 16.0;
  if (method < 0.5) return true;
  if (method < 1.5) return origin < 0.5 ? t.x <= amount : t.x >= 1.0 - amount;
  if (method < 2.5) return origin < 0.5 ? t.y <= amount : t.y >= 1.0 - amount;
  // Radial: angle from the origin side, measured around the centre.
  vec2 d = t - 0.5;
  float start = origin < 0.5 ? -0.5 * PI : origin < 1.5 ? 0.0 : origin < 2.5 ? 0.5 * PI : PI;
  float a = atan(d.y, d.x) - start;
  if (clockwise) a = -a;
  a = mod(a + 4.0 * PI, 2.0 * PI);
  return a <= amount * 2.0 * PI;
}

void main() {
  vec4 tex = texture(uTex, vUv);
  vec4 c = vParams.y > 0.5 ? vec4(vColor.rgb, vColor.a * tex.r) : vColor * tex;
  float r = vParams.x;
  vec2 q = abs(vLocal) - vHalfSize + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float w = max(fwidth(d), 1e-3);
  c.a *= clamp(0.5 - d / w, 0.0, 1.0);
  if (vParams.z > 0.5 && !Filled(vLocal / (2.0 * vHalfSize) + 0.5, vParams.z, vParams.w)) c.a = 0.0;
  if (c.a <= 0.0) discard;
  fragColor = c;
}
