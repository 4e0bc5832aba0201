// Draws a part of _MainTex over the whole target: texture coordinates are
// uv * _MainTex_ST.xy + _MainTex_ST.zw (a crop, and a flip for pictures stored
// top row first).
#pragma queue Background
#pragma zwrite off
#pragma ztest off
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_UV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(texture(_MainTex, v_UV).rgb, 1.0); }
#endif
