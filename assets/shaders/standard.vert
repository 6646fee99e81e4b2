layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uMainTexST;     // scale xy, offset zw
uniform float uShadowNormalOffset;
uniform mat4 uProjMatrix;    // reflective surfaces: object space to texture space
uniform vec3 uObjectScale;
#ifndef MAINTEX
#define MAINTEX 1
#endif
#if !MAINTEX
// Untextured: the colour is the same over a face, so it is made linear once a vertex.
uniform vec4 uColor;
out vec3 vAlbedo;
#endif

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
out vec4 vProjPos;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vWorldPos = world.xyz;
  vNormal = n;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
#if !MAINTEX
  vAlbedo = pow(max(uColor.rgb * aColor.rgb, vec3(0.0)), vec3(2.2));
#endif
  // Offsetting along the normal keeps lit faces free of shadow acne.
  vShadowPos = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vProjPos = uProjMatrix * vec4(aPosition * uObjectScale, 1.0);
  gl_Position = uViewProj * world;
}
