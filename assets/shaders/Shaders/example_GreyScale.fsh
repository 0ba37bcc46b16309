// Grey scale: every texel keeps its alpha and takes the luminance of its colour.
//
// Our renderers have no programmable pixel stage. This program names the built-in pixel effect it
// stands for with the pragma below; the body is the same computation, for GPU back ends and readers.
#pragma effect grey_scale

#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
