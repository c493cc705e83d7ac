#version 300 es
// One directional light, ambient and a soft highlight whose size follows
// _Glossiness (0 = none). _MainTex tints the base colour; unset, it is white.
// The sun's shadow map takes u_shadowStrength of the light away where a
// caster stands between the sun and the surface (four filtered taps).
precision highp float;

in vec3 v_worldPosition;
in vec3 v_worldNormal;
in vec2 v_uv;
in vec4 v_color;

uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform highp sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform float u_shadowStrength;

out vec4 o_color;

float Sunlit(vec3 n) {
  if (u_shadowStrength <= 0.0) return 1.0;
  // A small push along the normal keeps surfaces from shadowing themselves.
  vec4 p = u_shadowMatrix * vec4(v_worldPosition + n * 0.04, 1.0);
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 0.5 / vec2(textureSize(u_shadowMap, 0));
  float lit = texture(u_shadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(texel.x, -texel.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(-texel.x, texel.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(texel.x, texel.y), p.z));
  return mix(1.0 - u_shadowStrength, 1.0, lit * 0.25);
}

void main() {
  vec3 n = normalize(v_worldNormal);
  vec3 toLight = -normalize(u_lightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  float sunlit = Sunlit(n);
  vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
  float facing = max(dot(n, normalize(toLight + toEye)), 0.0);
  float specular = diffuse > 0.0 ? _Glossiness * pow(facing, mix(4.0, 128.0, _Glossiness)) : 0.0;
  vec4 base = v_color * texture(_MainTex, v_uv);
  o_color = vec4(base.rgb * (u_ambient + u_lightColor * diffuse * sunlit) +
                     u_lightColor * specular * sunlit,
                 base.a);
}
