#version 300 es
// Baked vertex animation playback for the crowd. Every vertex reads its
// baked position and normal from the position and normal maps: record
// (frame * _VertexCount + vertex) at texel (record % width, record / width),
// the vertex index coming from UV channel 1. The frame runs from the
// shader's own clock, u_time, shifted by this instance's time offset, at
// _BakedAnimationFPS * _AnimationSpeed through the current animation's
// frames from _BakedCurrentAnimationInitialFrame, looping, blended between
// neighbouring frames. Everything per human arrives as instance data.
// fragment: lit
in vec2 a_uv1;
in vec4 a_color;
in mat4 i_model;
in float inst_VertexCount;
in float inst_AnimationSpeed;
in float inst_BakedAnimationTimeOffset;
in float inst_BakedAnimationFPS;
in float inst_BakedAnimationTotalDuration;
in float inst_BakedAnimationTotalFrames;
in float inst_BakedCurrentAnimationInitialFrame;
in float inst_BakedCurrentAnimationFrames;
in float inst_BakedTextureWidth;
in float inst_BakedTextureHeight;
in vec4 inst_CustomColor;
in vec4 inst_BaseColor;

uniform highp sampler2D _PositionMap;
uniform highp sampler2D _NormalMap;
uniform mat4 u_viewProjection;
uniform float u_time;

out vec3 v_worldPosition;
out vec3 v_worldNormal;
out vec2 v_uv;
out vec4 v_color;

vec3 Baked(highp sampler2D map, int record) {
  int width = max(int(inst_BakedTextureWidth + 0.5), 1);
  return texelFetch(map, ivec2(record % width, record / width), 0).xyz;
}

void main() {
  int frames = max(int(inst_BakedCurrentAnimationFrames + 0.5), 1);
  float t = (u_time + inst_BakedAnimationTimeOffset) * inst_BakedAnimationFPS * inst_AnimationSpeed;
  float f = mod(t, float(frames));
  int f0 = min(int(f), frames - 1);
  int f1 = f0 + 1 == frames ? 0 : f0 + 1;
  float blend = clamp(f - float(f0), 0.0, 1.0);
  int first = int(inst_BakedCurrentAnimationInitialFrame + 0.5);
  int count = int(inst_VertexCount + 0.5);
  int vertex = int(a_uv1.x + 0.5);
  int r0 = (first + f0) * count + vertex, r1 = (first + f1) * count + vertex;

  vec3 position = mix(Baked(_PositionMap, r0), Baked(_PositionMap, r1), blend);
  vec3 normal = mix(Baked(_NormalMap, r0), Baked(_NormalMap, r1), blend);
  vec4 world = i_model * vec4(position, 1.0);
  v_worldPosition = world.xyz;
  v_worldNormal = mat3(i_model) * normal;
  v_uv = vec2(0.0);
  // Vertex alpha marks the parts this human's own colour tints.
  vec3 tint = mix(vec3(1.0), inst_CustomColor.rgb, a_color.a);
  v_color = vec4(a_color.rgb * tint * inst_BaseColor.rgb, 1.0);
  gl_Position = u_viewProjection * world;
}
