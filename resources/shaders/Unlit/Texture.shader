// A texture tinted by _Color, unlit.
#pragma queue Geometry
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
uniform mat4 pl_Model, pl_View, pl_Projection;
uniform vec4 _MainTex_ST;
out vec2 v_UV;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = pl_Projection * pl_View * pl_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * _Color; }
#endif
