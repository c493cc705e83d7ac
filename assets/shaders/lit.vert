#version 300 es
// Lit surfaces. Per instance: the model matrix and the colour _BaseColor.
// Vertex colours tint the surface; where their alpha is 1 _BaseColor tints
// it too (a mesh without colours reads white: plain _BaseColor).
// Normals go through the model matrix's upper 3x3, which is right for the
// uniform scales game objects use.
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec4 a_color;
in mat4 i_model;
in vec4 inst_BaseColor;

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
  v_color = vec4(a_color.rgb * mix(vec3(1.0), inst_BaseColor.rgb, a_color.a), inst_BaseColor.a);
  gl_Position = u_viewProjection * world;
}
