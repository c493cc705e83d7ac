#version 300 es
// Flat colour: lines, markers and UI. Per instance: the model matrix and
// the colour _BaseColor.
in vec3 a_position;
in vec2 a_uv0;
in mat4 i_model;
in vec4 inst_BaseColor;

uniform mat4 u_viewProjection;

out vec2 v_uv;
out vec4 v_color;

void main() {
  v_uv = a_uv0;
  v_color = inst_BaseColor;
  gl_Position = u_viewProjection * (i_model * vec4(a_position, 1.0));
}
