// Post-process edge smoothing for the low quality (no multisampling): where the luma
// of a pixel and its four diagonal neighbours differs enough, blend along the edge's
// direction. Nine texture reads, no loops, so a software rasteriser pays little.
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uTexel;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  // Whole-texel reads for the edge test: unfiltered, the cheapest a software rasteriser has.
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uColor, 0) - 1;
  vec3 rgbM = texelFetch(uColor, at, 0).rgb;
  float lNW = Luma(texelFetch(uColor, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lNE = Luma(texelFetch(uColor, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lSW = Luma(texelFetch(uColor, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lSE = Luma(texelFetch(uColor, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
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
  vec3 near = 0.5 * (textureLod(uColor, vUv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                     textureLod(uColor, vUv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
  vec3 far = near * 0.5 + 0.25 * (textureLod(uColor, vUv - dir * 0.5, 0.0).rgb +
                                  textureLod(uColor, vUv + dir * 0.5, 0.0).rgb);
  // The wide blend may reach past the edge into another surface: then keep the narrow one.
  float lFar = Luma(far);
  fragColor = vec4(lFar < lMin || lFar > lMax ? near : far, 1.0);
}
