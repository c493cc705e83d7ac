#version 300 es
// A lit crowd character built from primitives, before its baked mesh exists.
// Per instance: the model matrix, _BaseColor and the character colour
// _CustomColor that the GPU animation controller writes; they multiply.
// Normals go through the model matrix's upper 3x3, which is right for the
// uniform scales game objects use.
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in mat4 i_model;
in vec4 inst_BaseColor;
in vec4 inst_CustomColor;

uniform mat4 u_viewProjection;

out vec3 v_worldPosition;
out vec3 v_worldNormal;
out vec2 v_uv;
out vec4 v_color;

void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  v_worldPosition = world.xyz;
  v_worldNormal = mat3(i_model) * a_normal;
  v_uv = a_uv0;
  v_color = inst_BaseColor * inst_CustomColor;
  gl_Position = u_viewProjection * world;
}
