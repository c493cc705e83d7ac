#version 300 es
// The sea: a fine grid that rolls in a gentle swell. Heights come from the
// world position, so any number of sea tiles meet without seams, and from
// u_time, so the waves stop when the game stops. Per instance the two
// colours of a cross-fade and the rate between them.
in vec3 a_position;
in mat4 i_model;
in vec4 inst_BeforeBaseColor;
in vec4 inst_BaseColor;
in float inst_TransitionRate;

uniform mat4 u_viewProjection;
uniform float u_time;
uniform float _WaveHeight;
uniform float _WaveLength;
uniform float _WaveSpeed;

out vec3 v_worldPosition;
out vec4 v_color;
out float v_crest;

// Two crossing swells and a short chop, in [-1, 1].
float Swell(vec2 p, float t) {
  float k = 6.2831853 / max(_WaveLength, 0.01);
  float a = sin(dot(p, vec2(0.80, 0.60)) * k + t * _WaveSpeed);
  float b = sin(dot(p, vec2(-0.50, 0.87)) * k * 1.37 + t * _WaveSpeed * 1.21);
  float c = sin(dot(p, vec2(0.95, -0.31)) * k * 2.9 + t * _WaveSpeed * 1.9);
  return (a * 0.5 + b * 0.35 + c * 0.15);
}

void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  float s = Swell(world.xz, u_time);
  world.y += s * _WaveHeight;
  v_worldPosition = world.xyz;
  v_crest = s;
  v_color = mix(inst_BeforeBaseColor, inst_BaseColor, clamp(inst_TransitionRate, 0.0, 1.0));
  gl_Position = u_viewProjection * world;
}
