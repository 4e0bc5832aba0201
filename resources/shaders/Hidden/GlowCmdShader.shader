// Draws a glowing object flat in the global colour _GlowColor (the glow mask).
#pragma queue Geometry
#pragma zwrite off
#pragma ztest off
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 pl_Model, pl_View, pl_Projection;
void main() { gl_Position = pl_Projection * pl_View * pl_Model * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _GlowColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = _GlowColor; }
#endif
