// Gaussian blur of _MainTex in one direction: pass 0 across, pass 1 down;
// _BlurSize.xy is the step between taps in texture coordinates.
#pragma queue Overlay
#pragma passes 2
#pragma zwrite off
#pragma ztest off
#pragma property _BlurSize 0.002 0.002 0 0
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
uniform vec4 _BlurSize;
in vec2 v_UV;
layout(location = 0) out vec4 fragColor;
void main() {
#if PASS == 0
    vec2 step = vec2(_BlurSize.x, 0.0);
#else
    vec2 step = vec2(0.0, _BlurSize.y);
#endif
    const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec4 sum = texture(_MainTex, v_UV) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, v_UV + step * float(i)) * weights[i];
        sum += texture(_MainTex, v_UV - step * float(i)) * weights[i];
    }
    fragColor = sum;
}
#endif
