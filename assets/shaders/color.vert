layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform vec4 uColor;
out vec4 vColor;
void main() {
  vColor = aColor * uColor;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
