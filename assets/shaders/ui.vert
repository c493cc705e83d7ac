#version 300 es
// Textured, tinted quads: the UI (positions in screen pixels) and 3D text
// (positions in the world).
in vec3 a_position;
in vec2 a_uv0;
in vec4 a_color;

uniform mat4 u_viewProjection;

out vec2 v_uv;
out vec4 v_color;

void main() {
  v_uv = a_uv0;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
