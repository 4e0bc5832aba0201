// Replacement drawing for glowable objects: flat in their material's _GlowColor.
#pragma queue Geometry
#pragma tag Glowable true
#pragma property _GlowColor 0 0 0 0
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
