// Copies _MainTex over the whole target.
#pragma queue Overlay
#pragma zwrite off
#pragma ztest off
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_UV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV); }
#endif
