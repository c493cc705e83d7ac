#version 300 es
// Low-poly water: each facet is shaded flat from the slope of the rolled
// surface, crests lighten towards foam, and a highlight follows the sun.
precision highp float;

in vec3 v_worldPosition;
in vec4 v_color;
in float v_crest;

uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform float _Glossiness;
uniform float _FoamAmount;

out vec4 o_color;

void main() {
  vec3 n = normalize(cross(dFdx(v_worldPosition), dFdy(v_worldPosition)));
  if (n.y < 0.0) n = -n;
  vec3 toLight = -normalize(u_lightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
  float facing = max(dot(n, normalize(toLight + toEye)), 0.0);
  float specular = _Glossiness * pow(facing, mix(8.0, 96.0, _Glossiness));
  float foam = smoothstep(0.55, 0.95, v_crest) * _FoamAmount;
  vec3 base = mix(v_color.rgb, vec3(1.0), foam);
  vec3 lit = base * (u_ambient + u_lightColor * (0.35 + 0.65 * diffuse)) + u_lightColor * specular;
  o_color = vec4(lit, 1.0);
}
