#version 300 es
// Lit like the rest of the scene (lit.frag): one directional light, ambient
// and a soft highlight sized by _Glossiness.
precision highp float;

in vec3 v_worldPosition;
in vec3 v_worldNormal;
in vec4 v_color;

uniform float _Glossiness;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;

out vec4 o_color;

void main() {
  vec3 n = normalize(v_worldNormal);
  vec3 toLight = -normalize(u_lightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
  float facing = max(dot(n, normalize(toLight + toEye)), 0.0);
  float specular = diffuse > 0.0 ? _Glossiness * pow(facing, mix(4.0, 128.0, _Glossiness)) : 0.0;
  o_color = vec4(v_color.rgb * (u_ambient + u_lightColor * diffuse) + u_lightColor * specular,
                 v_color.a);
}
