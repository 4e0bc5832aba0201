// Lit surface: _Color times _MainTex times vertex colour, lit by the ambient
// light and up to four directional or point lights (diffuse).
#pragma queue Geometry
#pragma property _EmissionColor 0 0 0 0
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 pl_Model, pl_View, pl_Projection;
uniform vec4 _MainTex_ST;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    vec4 world = pl_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(pl_Model) * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = pl_Projection * pl_View * world;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 pl_Ambient;
uniform int pl_LightCount;
uniform vec4 pl_LightPosition[4];  // xyz: direction towards the light (w = 0) or position (w = 1)
uniform vec4 pl_LightColor[4];     // rgb: colour times intensity, a: range
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    vec3 n = normalize(v_Normal);
    vec3 light = pl_Ambient.rgb;
    for (int i = 0; i < 4; ++i) {
        if (i >= pl_LightCount) break;
        vec3 toLight = pl_LightPosition[i].xyz;
        float attenuation = 1.0;
        if (pl_LightPosition[i].w > 0.5) {
            vec3 d = pl_LightPosition[i].xyz - v_World;
            float range = max(pl_LightColor[i].a, 0.001);
            attenuation = clamp(1.0 - length(d) / range, 0.0, 1.0);
            toLight = normalize(d);
        }
        light += pl_LightColor[i].rgb * max(dot(n, toLight), 0.0) * attenuation;
    }
    fragColor = vec4(albedo.rgb * light + _EmissionColor.rgb, albedo.a);
}
#endif
