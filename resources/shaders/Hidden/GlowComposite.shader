// Adds the glow halo to the camera image: the blurred glow mask where the sharp
// mask is not (so the halo rings the objects), times _Intensity.
#pragma queue Overlay
#pragma zwrite off
#pragma ztest off
#pragma property _Intensity 2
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
uniform sampler2D _GlowPrePassTex;
uniform sampler2D _GlowBlurredTex;
uniform float _Intensity;
in vec2 v_UV;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 image = texture(_MainTex, v_UV);
    vec4 halo = max(texture(_GlowBlurredTex, v_UV) - texture(_GlowPrePassTex, v_UV), 0.0);
    fragColor = vec4(image.rgb + halo.rgb * _Intensity, image.a);
}
#endif
