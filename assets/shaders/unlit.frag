#version 300 es
precision highp float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D _MainTex;

out vec4 o_color;

void main() {
  o_color = v_color * texture(_MainTex, v_uv);
}
