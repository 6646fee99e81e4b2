// Post-process edge smoothing for the low quality (no multisampling): where the luma
// of a pixel and its four diagonal neighbours differs enough, blend two reads along the
// edge's direction. Seven texture reads, no loops: a software rasteriser runs every
// line for every pixel (a branch skips nothing there), so each read counts.
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uTexel;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  // Whole-texel reads for the edge test: unfiltered, the cheapest a software rasteriser
  // has. Not clamped (that cost a third of the test): off the picture a read gives black
  // or the border, and the blend's own reads are clamped, so the outer row only ever
  // mixes with its neighbours.
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec3 rgbM = texelFetch(uColor, at, 0).rgb;
  float lNW = Luma(texelFetch(uColor, at + ivec2(-1, 1), 0).rgb);
  float lNE = Luma(texelFetch(uColor, at + ivec2(1, 1), 0).rgb);
  float lSW = Luma(texelFetch(uColor, at + ivec2(-1, -1), 0).rgb);
  float lSE = Luma(texelFetch(uColor, at + ivec2(1, -1), 0).rgb);
  float lM = Luma(rgbM);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  // Flat areas and faint gradients keep their pixel.
  if (lMax - lMin < max(0.0312, lMax * 0.125)) {
    fragColor = vec4(rgbM, 1.0);
    return;
  }
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  // Two filtered reads a sixth of the span along the edge either side: the short blend,
  // which never reaches past the edge into another surface.
  fragColor = vec4(0.5 * (textureLod(uColor, vUv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                          textureLod(uColor, vUv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb), 1.0);
}
