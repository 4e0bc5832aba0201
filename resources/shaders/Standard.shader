// Lit surface: _Color times _MainTex times vertex colour, lit by the ambient
// light and up to four directional or point lights (diffuse); one directional
// light may cast shadows (pl_ShadowParams.x is its index, -1 without; the
// shadow code is left out while a draw shows no shadow).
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
#if PL_SHADOWS
uniform highp sampler2DShadow pl_ShadowMap;
uniform mat4 pl_WorldToShadow;
uniform vec4 pl_ShadowParams;      // x: shadowed light (-1: none), y: strength, z: 1 soft, w: texel size
// 1 where the shadowed light reaches this point, down to 1 - strength in shadow.
float Lit(vec3 world) {
    vec4 p = pl_WorldToShadow * vec4(world, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0) return 1.0;  // outside every caster
    c.z = min(c.z, 1.0);
    float lit = 0.0;
    if (pl_ShadowParams.z > 0.5) {
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) lit += texture(pl_ShadowMap, c + vec3(float(x), float(y), 0.0) * pl_ShadowParams.w);
        lit /= 9.0;
    } else {
        lit = texture(pl_ShadowMap, c);
    }
    return mix(1.0, lit, pl_ShadowParams.y);
}
#endif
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
#if PL_SHADOWS
        if (i == int(pl_ShadowParams.x)) attenuation *= Lit(v_World);
#endif
        light += pl_LightColor[i].rgb * max(dot(n, toLight), 0.0) * attenuation;
    }
    fragColor = vec4(albedo.rgb * light + _EmissionColor.rgb, albedo.a);
}
#endif
