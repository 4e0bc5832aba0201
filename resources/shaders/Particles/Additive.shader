// Particles: texture times particle colour times _TintColor, added to what is behind.
#pragma queue Transparent
#pragma blend additive
#pragma zwrite off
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
uniform vec4 _TintColor;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * v_Color * _TintColor; }
#endif
