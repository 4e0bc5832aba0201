// Screen UI for pictures whose colours are already multiplied by their alpha (a
// camera's image drawn over a clear background): added over what is behind,
// which shows through by one minus the picture's alpha.
#pragma queue Overlay
#pragma blend premultiplied
#pragma zwrite off
#pragma ztest off
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 pl_Model, pl_View, pl_Projection;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = pl_Projection * pl_View * pl_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 tint = v_Color * _Color;
    fragColor = texture(_MainTex, v_UV) * vec4(tint.rgb * tint.a, tint.a);
}
#endif
