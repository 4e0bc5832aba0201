// Depth only, for the shadow map: where a caster is, seen from the light.
#pragma queue Geometry
#pragma cull off
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 pl_Model, pl_View, pl_Projection;
void main() { gl_Position = pl_Projection * pl_View * pl_Model * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
void main() {}
#endif
