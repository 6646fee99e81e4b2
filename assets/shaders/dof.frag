// Depth of field by gathering: each pixel averages the taps of a disc whose own circle
// of confusion reaches it. A tap behind the pixel may blur no more than the pixel
// itself, so a sharp object keeps its edge over a blurred background, while a blurred
// foreground still spills over what lies behind it.
in vec2 vUv;
uniform sampler2D uColor;
// highp: GLES would give a sampler lowp by default, too coarse for depth.
uniform highp sampler2D uDepth;
uniform vec2 uTexel;
uniform vec2 uNearFar;
uniform float uOrtho;
uniform float uFocus;
uniform float uLens;     // thin-lens factor, pixels (see DepthOfField::LensFactorPixels)
uniform float uMaxBlur;  // pixels
out vec4 fragColor;

const int kTaps = 24;
const float kGoldenAngle = 2.39996323;

float LinearDepth(float d) {
  float n = uNearFar.x, f = uNearFar.y;
  if (uOrtho > 0.5) return n + d * (f - n);
  return n * f / (f - d * (f - n));
}

float Blur(float depth) { return min(uLens * abs(depth - uFocus) / max(depth, 1e-4), uMaxBlur); }

void main() {
  float centerDepth = LinearDepth(texture(uDepth, vUv).r);
  float centerBlur = Blur(centerDepth);
  vec3 sum = texture(uColor, vUv).rgb;
  float weight = 1.0;
  for (int i = 0; i < kTaps; ++i) {
    float r = sqrt((float(i) + 0.5) / float(kTaps)) * uMaxBlur;
    float a = float(i) * kGoldenAngle;
    vec2 uv = vUv + vec2(cos(a), sin(a)) * r * uTexel;
    float depth = LinearDepth(texture(uDepth, uv).r);
    float blur = Blur(depth);
    if (depth > centerDepth) blur = min(blur, centerBlur);
    float w = clamp(blur - r + 1.0, 0.0, 1.0);
    sum += texture(uColor, uv).rgb * w;
    weight += w;
  }
  fragColor = vec4(sum / weight, 1.0);
}
