// The HLSL text of the Direct3D path. The pixel work mirrors the CPU bands: the same lighting
// model, reflections, rim, ambient, fog and tone curve, so that a frame drawn on the card and read
// back looks like one drawn on the CPU. Layer numbers arrive as floats that the rasteriser
// interpolates; they are rounded, never truncated, so that 2.9999998 still means layer 3.
#include "render/GPU着色器源码.h"
#include "render/GPU数据.h"

// Vertex stage for scene triangles. Positions arrive in screen pixels and are multiplied by
// ScreenParams.z before being mapped to clip space, so with ScreenParams.x = 800 a scaled x of 400
// lands at 0. Clip z is the reciprocal of depth, and depth is clamped to at least 1.05. A depth of
// 2 gives z = 0.5, and anything nearer than 1.05 stops at about 0.952. That stored 1/depth is what
// the reflection pass later inverts. All other attributes pass through unchanged, and the stage
// does no lighting.
const char* const GPU主顶点着色器源码 = "\n" GPU场景块源码 R"HLSL(
struct VSIn
{
    float2 screenXY  : POSITION0;
    float3 rawNrm    : NORMAL0;
    float4 worldDep  : TEXCOORD0;
    float4 matAlp    : TEXCOORD1;
    float4 matEmisHi : TEXCOORD2;
    float4 matMetTxU : TEXCOORD3;
    float4 matTileV  : TEXCOORD4;
    float4 worTD     : TEXCOORD5;
    float4 nrmTD     : TEXCOORD6;
};

)HLSL" GPU插值结构源码("VSOut") R"HLSL(
// w = 1: no perspective division, every attribute is interpolated linearly in screen space like
// the CPU bands; the pixel shader corrects perspective itself. Larger depth is nearer.
VSOut mainVS(VSIn i)
{
    VSOut o;
    float2 p = i.screenXY * ScreenParams.z;
    float x = p.x / ScreenParams.x * 2.0 - 1.0;
    float y = 1.0 - p.y / ScreenParams.y * 2.0;
    float z = 1.0 / max(i.worldDep.w, 1.05);
    o.pos = float4(x, y, z, 1.0);
    o.world = i.worldDep.xyz;
    o.nrm = i.rawNrm;
    o.depth = i.worldDep.w;
    o.matAlp = i.matAlp;
    o.matEmisHi = i.matEmisHi;
    o.matMetTxU = i.matMetTxU;
    o.matTileV = i.matTileV;
    o.worTD = i.worTD;
    o.nrmTD = i.nrmTD;
    return o;
}
)HLSL";

// Pixel stage. Mode -1 returns black with the material alpha. A mode in 0..layers-1 picks a
// texture-array layer; any other mode keeps the vertex colour. When matTileV.y is positive, worTD
// and nrmTD are divided by it to get perspective-correct position and normal. The triplanar axis
// is the largest normal component, with ties going to Y and then X. The main light is built as a
// directional AuxLight scaled by the 2x2 shadow factor (0, 0.25 … 1). Up to six extra lights
// follow, then reflection, rim, ambient and fog. ACES output is rounded to 1/255 steps: an input
// of 1 gives 0.8038, which becomes 205/255.
const char* const GPU主像素着色器源码 = "\n" GPU场景块源码 R"HLSL(
struct AuxLight
{
    float4 dirType;
    float4 posColorR;
    float4 colGBIAtt;
    float4 spotInnerC;
    float4 outerOn;
};

cbuffer AuxLightBlock : register(b1)
{
    AuxLight auxLights[6];
};

Texture2D SceneTex : register(t0);
Texture2D<float> ShadowMap : register(t1);
Texture2DArray TexArr : register(t2);
Texture2DArray EnvArr : register(t3);
SamplerState LinearWrap : register(s0);
SamplerState SpareSampler : register(s1);

)HLSL" GPU插值结构源码("PSIn") R"HLSL(
float Pow5(float x)
{
    float x2 = x * x;
    return x2 * x2 * x;
}

float2 DirToEnvUV(float3 d)
{
    float l = length(d);
    if (l < 1e-9)
        return float2(0.5, 0.5);
    float3 n = d / l;
    float u = atan2(n.x, n.z) * 0.15915494 + 0.5;
    u = u - floor(u);
    float v = (1.0 - clamp(n.y, -1.0, 1.0)) * 0.5;
    return float2(u, v);
}

float3 EnvSample(float3 d, float layer)
{
    return EnvArr.SampleLevel(LinearWrap, float3(DirToEnvUV(d), layer), 0).rgb;
}

// One light on the surface point: GGX with Smith-Schlick shadowing and Schlick Fresnel, then the
// five-element additions. Lights that are off or without intensity add nothing.
float3 SingleLightContribution(AuxLight lt, float3 albedo, float metal, float rough, float specK,
                               float diffK, int elemKind, float elemK, float3 N, float3 P, float3 V)
{
    float3 c = float3(0.0, 0.0, 0.0);
    if (lt.outerOn.y <= 0.5 || lt.colGBIAtt.z <= 0.0)
        return c;
    float nl = length(N);
    float vl = length(V);
    if (nl < 1e-9 || vl < 1e-9)
        return c;
    float3 n = N / nl;
    float3 v = V / vl;
    float3 L;
    float m = 1.0;
    int type = (int)round(lt.dirType.w);
    if (type == 1 || type == 2)
    {
        float3 d = lt.posColorR.xyz - P;
        float sq = dot(d, d);
        if (sq < 1e-9)
            return c;
        L = d / sqrt(sq);
        m = 1.0 / (sq * lt.colGBIAtt.w + 1.0);
        if (type == 2)
        {
            float al = length(lt.spotInnerC.xyz);
            if (al < 1e-9)
                return c;
            float k = -dot(lt.spotInnerC.xyz, L) / al;
            if (k < lt.outerOn.x)
                return c;
            if (k < lt.spotInnerC.w)
                m *= (k - lt.outerOn.x) / max(1e-9, lt.spotInnerC.w - lt.outerOn.x);
        }
    }
    else
    {
        float dl = length(lt.dirType.xyz);
        if (dl < 1e-9)
            return c;
        L = -lt.dirType.xyz / dl;
    }
    float ndl = dot(n, L);
    if (ndl <= 0.0)
        return c;
    float kd = 1.0 - metal;
    float Q = kd * diffK * ndl;
    float ndv = dot(n, v);
    float gloss = 0.0;
    float3 S = float3(0.0, 0.0, 0.0);
    float3 H = L + v;
    float hl = length(H);
    if (hl > 1e-9)
    {
        float3 h = H / hl;
        float ndh = dot(n, h);
        if (ndh > 1e-9)
        {
            float a = rough * rough;
            float k = (a + 1.0) * (a + 1.0) / 8.0;
            float den = (a * a - 1.0) * ndh * ndh + 1.0;
            float D = a * a / (3.14159265358979 * den * den);
            float v1 = max(1e-4, ndv);
            float G = v1 / (v1 * (1.0 - k) + k) * ndl / (ndl * (1.0 - k) + k);
            gloss = G * D * specK / (4.0 * ndl * v1);
        }
        float f = Pow5(1.0 - max(0.0, dot(v, h)));
        float3 F0 = (albedo - 0.04) * metal + 0.04;
        S = ((1.0 - F0) * f + F0) * gloss;
    }
    float3 lc = float3(lt.posColorR.w, lt.colGBIAtt.x, lt.colGBIAtt.y);
    float I = lt.colGBIAtt.z * m;
    c = lc * I * (albedo * Q + S);
    if (elemKind >= 1 && elemKind <= 5 && elemK > 0.0)
    {
        float e = min(1.0, elemK);
        if (elemKind == 1)
        {
            float w = 0.5 * gloss * e;
            float q = (1.0 - ndv) * (1.0 - ndv) * (1.0 - ndv) * e * 0.3;
            c += float3(w, 0.85 * w, 0.4 * w) + float3(q, 0.85 * q, 0.4 * q);
        }
        else if (elemKind == 2)
        {
            float W = 0.4 * e;
            float G2 = 0.3 * gloss * e;
            c += float3(0.3 * W, 0.7 * W, 0.2 * W) + float3(0.5 * G2, 0.7 * G2, 0.3 * G2);
        }
        else if (elemKind == 3)
        {
            float A = 0.6 * gloss * e;
            float q = (1.0 - ndl) * (1.0 - ndl) * e * 0.4;
            c += float3(0.1 * e, 0.2 * e, 0.4 * e) + float3(0.6 * A, 0.8 * A, A) + float3(0.4 * q, 0.6 * q, 0.9 * q);
        }
        else if (elemKind == 4)
        {
            float B = 0.6 * e;
            float U = 0.8 * gloss * e;
            c += float3(B, 0.4 * B, 0.1 * B) + float3(U, 0.5 * U, 0.2 * U) + float3(0.45 * e, 0.2 * e, 0.05 * e);
        }
        else
        {
            float W = 0.4 * e;
            float G2 = 0.2 * gloss * e;
            c += float3(0.6 * W, 0.4 * W, 0.2 * W) + float3(0.5 * G2, 0.4 * G2, 0.3 * G2);
        }
    }
    return c;
}

float ACESCurve(float x)
{
    x = clamp(x, 0.0, 4.0);
    float y = x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14);
    y = clamp(y, 0.0, 1.0);
    return floor(y * 255.0 + 0.5) / 255.0;
}

float ShadowFactor(float3 P)
{
    if (ShadowEnResRadDist.x <= 0.5)
        return 1.0;
    float res = ShadowEnResRadDist.y;
    float halfW = ShadowEnResRadDist.z;
    float range = ShadowEnResRadDist.w;
    float3 D = P - ShadowCenter.xyz;
    float d = dot(D, ShadowFrontAx.xyz) + range * 0.5;
    float a = dot(D, ShadowRightAx.xyz) / halfW;
    float b = dot(D, ShadowUpAx.xyz) / halfW;
    if (!(d > 0.0 && d < range && a > -1.0 && a < 1.0 && b > -1.0 && b < 1.0))
        return 1.0;
    int r = (int)res;
    float tx = (a * 0.5 + 0.5) * res;
    float ty = (b * 0.5 + 0.5) * res;
    int i = clamp((int)floor(tx - 0.5), 0, r - 2);
    int j = clamp((int)floor(ty - 0.5), 0, r - 2);
    float bias = (2.0 * halfW / res) * 2.5 + 1.0;
    float lit = 0.0;
    [unroll] for (int dy = 0; dy < 2; ++dy)
    {
        [unroll] for (int dx = 0; dx < 2; ++dx)
        {
            float s = ShadowMap.Load(int3(i + dx, j + dy, 0));
            if (s == 0.0 || d <= s + bias)
                lit += 1.0;
        }
    }
    return lit / 4.0;
}

float4 mainPS(PSIn i) : SV_TARGET
{
    int mode = (int)round(i.matMetTxU.z);
    if (mode == -1)
        return float4(0.0, 0.0, 0.0, saturate(i.matAlp.w));
    float alpha = saturate(i.matAlp.w);
    float3 base = i.matAlp.rgb;
    float emission = i.matEmisHi.x;
    float specK = i.matEmisHi.y;
    float diffK = i.matEmisHi.z;
    float ambK = i.matEmisHi.w;
    float metal = saturate(i.matMetTxU.x);
    float rough = clamp(i.matMetTxU.y, 0.05, 1.0);
    float tu = i.matMetTxU.w;
    float tv = i.matTileV.x;

    float3 P = i.world;
    float3 N = i.nrm;
    if (i.matTileV.y > 1e-9)
    {
        P = i.worTD.xyz / i.matTileV.y;
        N = i.nrmTD.xyz / i.matTileV.y;
    }

    float ax = abs(N.x);
    float ay = abs(N.y);
    float az = abs(N.z);
    int axis;
    float2 uv;
    if (ay >= ax && ay >= az)
    {
        axis = 1;
        uv = float2(P.x * tu, P.z * tv);
    }
    else if (ax >= ay && ax >= az)
    {
        axis = 0;
        uv = float2(P.z * tu, P.y * tv);
    }
    else
    {
        axis = 2;
        uv = float2(P.x * tu, P.y * tv);
    }

    int layers = (int)NeonAuxCountTxlayers.z;
    float3 albedo = base;
    if (mode >= 0 && mode < layers)
        albedo = TexArr.SampleLevel(LinearWrap, float3(uv, (float)mode), 0).rgb;
    int nmap = (int)round(i.worTD.w);
    if (nmap >= 0 && nmap < layers)
    {
        float3 t = 2.0 * TexArr.SampleLevel(LinearWrap, float3(uv, (float)nmap), 0).rgb - 1.0;
        float3 T = float3(1.0, 0.0, 0.0);
        float3 B = float3(0.0, 0.0, 1.0);
        if (axis == 0)
        {
            T = float3(0.0, 0.0, 1.0);
            B = float3(0.0, 1.0, 0.0);
        }
        else if (axis == 2)
        {
            B = float3(0.0, 1.0, 0.0);
        }
        float3 n2 = T * t.x + B * t.y + N * t.z;
        float l2 = length(n2);
        if (l2 > 1e-9)
            N = n2 / l2;
    }

    float S = ShadowFactor(P);
    float3 V = P - CameraAndReflDim.xyz;
    int elemKind = (int)floor(i.matTileV.z + 0.5);
    float elemK = i.matTileV.w;

    float3 c = emission * base;
    AuxLight mainLight;
    mainLight.dirType = float4(LightMainDirInt.xyz, 0.0);
    mainLight.posColorR = float4(0.0, 0.0, 0.0, 1.0);
    mainLight.colGBIAtt = float4(1.0, 1.0, LightMainDirInt.w, 0.0);
    mainLight.spotInnerC = float4(0.0, -1.0, 0.0, 0.9);
    mainLight.outerOn = float4(0.8, 1.0, 0.0, 0.0);
    c += S * SingleLightContribution(mainLight, albedo, metal, rough, specK, diffK, elemKind, elemK, N, P, V);
    int auxCount = (int)NeonAuxCountTxlayers.y;
    for (int k = 0; k < 6; ++k)
    {
        if (k < auxCount)
            c += SingleLightContribution(auxLights[k], albedo, metal, rough, specK, diffK, elemKind, elemK, N, P, V);
    }

    float nl = length(N);
    float vl = length(V);
    float shade = 0.55 + 0.45 * S;
    if (nl > 1e-9 && vl > 1e-9)
    {
        float3 n = N / nl;
        float3 v = V / vl;
        float q = (1.0 - rough) * (1.0 - rough);
        if (metal > 0.01 || rough < 0.5)
        {
            float3 r = v - 2.0 * dot(v, n) * n;
            float nv = max(0.0, -dot(n, v));
            float3 sky;
            if (NeonAuxCountTxlayers.w > 0.001)
            {
                sky = EnvSample(r, (float)min(4, 1 + (int)floor(rough * 3.0))) * CameraAndReflDim.w;
            }
            else
            {
                float s = saturate((r.y + 1.0) * 0.5);
                sky = float3(0.45 * (1.0 - s) + 0.55 * s, 0.38 * (1.0 - s) + 0.62 * s, 0.30 * (1.0 - s) + 0.75 * s) * CameraAndReflDim.w;
            }
            float g = 0.0;
            float ll = length(LightMainDirInt.xyz);
            if (ll > 1e-9)
            {
                float k = dot(r, -LightMainDirInt.xyz / ll);
                if (k > 0.9)
                    g = pow(k, min(2048.0, 64.0 / (rough * rough))) * 6.0 * LightMainDirInt.w;
            }
            float3 F0 = 0.04 + (albedo - 0.04) * metal;
            float3 F = F0 + (1.0 - F0) * Pow5(1.0 - nv);
            c += (sky + g) * F * q;
            if (NeonAuxCountTxlayers.x > 0.001 && metal > 0.2)
            {
                for (int k2 = 0; k2 < 6; ++k2)
                {
                    if (k2 >= auxCount)
                        break;
                    AuxLight lt = auxLights[k2];
                    if (lt.outerOn.y <= 0.5 || (int)round(lt.dirType.w) != 1)
                        continue;
                    float3 d = lt.posColorR.xyz - P;
                    float dl = length(d);
                    if (dl < 1e-9)
                        continue;
                    float kk = dot(r, d / dl);
                    if (kk < 0.75)
                        continue;
                    float spot = pow(kk, min(16.0, 1.5 + 10.0 * q)) * NeonAuxCountTxlayers.x * lt.colGBIAtt.z * 0.5;
                    c += float3(lt.posColorR.w, lt.colGBIAtt.x, lt.colGBIAtt.y) * spot * F * q;
                }
            }
        }
        float e = 1.0 - max(0.0, -dot(N, V) / (nl * vl));
        float3 rimColour = (1.0 - metal) * float3(1.0, 0.9, 0.75) + metal * albedo;
        c += rimColour * (e * e * e) * LightMainDirInt.w * 0.3 * S * (1.0 - 0.75 * rough);
    }

    if (NeonAuxCountTxlayers.w > 0.001)
    {
        float3 dir = nl > 1e-9 ? N / nl : N;
        c += NeonAuxCountTxlayers.w * albedo * EnvSample(dir, 0.0) * shade;
    }
    else
    {
        float s = nl > 1e-9 ? (N.y / nl + 1.0) * 0.5 : 0.5;
        float3 hemi = float3(0.20 * (1.0 - s) + 0.48 * s, 0.18 * (1.0 - s) + 0.50 * s, 0.16 * (1.0 - s) + 0.56 * s);
        c += ambK * albedo * hemi * shade;
    }

    if (FogSwR_G_B.x > 0.5)
    {
        float yaw = SsrParamB.z;
        float pitch = SsrParamB.w;
        float3 fwd = float3(cos(pitch) * sin(yaw), sin(pitch), cos(pitch) * cos(yaw));
        float z = dot(V, fwd);
        if (z > FogStartDensity.x && FogStartDensity.y > 1e-9)
        {
            float a = z - FogStartDensity.x;
            float f = a / (a + 1.0 / FogStartDensity.y);
            f = f * f * (3.0 - 2.0 * f);
            c = c * (1.0 - f) + FogSwR_G_B.yzw * f;
        }
    }

    return float4(ACESCurve(c.r), ACESCurve(c.g), ACESCurve(c.b), alpha);
}
)HLSL";

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3); any other id falls back to
// (-1,-1). The resulting uv values (0,1), (2,1) and (0,-1) put uv 0..1 exactly over the viewport,
// with v growing downward like pixel rows. No vertex buffer is needed, only a three-vertex draw.
// Pixel shaders that use this stage mostly read pixel positions rather than uv.
const char* const GPU全屏顶点着色器源码 = "\n" GPU全屏插值源码 R"HLSL(
// One triangle that covers the viewport, made from the vertex id alone.
FSOut mainFSVS(uint id : SV_VertexID)
{
    float2 xy = float2(-1.0, -1.0);
    if (id == 1)
        xy = float2(3.0, -1.0);
    else if (id == 2)
        xy = float2(-1.0, 3.0);
    FSOut o;
    o.pos = float4(xy, 0.0, 1.0);
    o.uv = float2((xy.x + 1.0) * 0.5, 1.0 - (xy.y + 1.0) * 0.5);
    return o;
}
)HLSL";

// Screen-space reflection over the finished scene. Each pixel's depth is 1/DepthTex, which inverts
// the vertex stage. A value of 0 is treated as sky, and depths up to 1.05 are left alone. The
// world normal is rebuilt from the four neighbours' unprojected points and flipped to face the
// camera. Reflected rays whose view z is at most 0.05 are skipped. The march advances depth
// linearly over SsrParamA.z in SsrParamA.w steps, and the first step behind a surface is refined
// by six bisections. A ray that ends over sky uses weight SsrParamB.y instead of 1 - t². For
// example, a head-on view with t = 0.5 gives SsrParamA.y * 0.3 * 0.75.
const char* const GPU反射着色器源码 = "\n" GPU场景块源码 R"HLSL(
Texture2D SceneTex : register(t0);
Texture2D<float> DepthTex : register(t1);
SamplerState PointClamp : register(s0);

)HLSL" GPU全屏插值源码 R"HLSL(
float3 ViewToWorld(float3 v)
{
    float q = SsrParamB.z;
    float p = SsrParamB.w;
    float y2 = v.y * cos(p) + v.z * sin(p);
    float z2 = -v.y * sin(p) + v.z * cos(p);
    return float3(v.x * cos(q) + z2 * sin(q), y2, -v.x * sin(q) + z2 * cos(q));
}

float3 WorldToView(float3 w)
{
    float q = SsrParamB.z;
    float p = SsrParamB.w;
    float x2 = w.x * cos(q) - w.z * sin(q);
    float z2 = w.x * sin(q) + w.z * cos(q);
    return float3(x2, w.y * cos(p) - z2 * sin(p), w.y * sin(p) + z2 * cos(p));
}

float DepthAt(int x, int y)
{
    return DepthTex.Load(int3(x, y, 0));
}

float3 Unproject(float x, float y, float d, float focal, float cx, float cy)
{
    return CameraAndReflDim.xyz + ViewToWorld(float3((x - cx) * d / focal, -(y - cy) * d / focal, d));
}

float4 mainSSRPS(FSOut i) : SV_TARGET
{
    int px = (int)floor(i.pos.x);
    int py = (int)floor(i.pos.y);
    int W = (int)ScreenParams.x;
    int H = (int)ScreenParams.y;
    float4 base = SceneTex.Load(int3(px, py, 0));
    if (SsrParamA.x < 0.5)
        return base;
    float D = DepthAt(px, py);
    if (D <= 1e-6)
        return base;
    float d0 = 1.0 / D;
    if (d0 <= 1.05)
        return base;

    float focal = max(SsrParamB.x * ScreenParams.z, 1.0);
    float cx = W * 0.5;
    float cy = H * 0.5;
    float3 camera = CameraAndReflDim.xyz;
    float3 P = Unproject(px, py, d0, focal, cx, cy);

    int lx = px > 0 ? px - 1 : px;
    int rx = px < W - 1 ? px + 1 : px;
    int uy = py > 0 ? py - 1 : py;
    int dy = py < H - 1 ? py + 1 : py;
    float dl = DepthAt(lx, py);
    float dr = DepthAt(rx, py);
    float du = DepthAt(px, uy);
    float dd = DepthAt(px, dy);
    if (dl <= 1e-6 || dr <= 1e-6 || du <= 1e-6 || dd <= 1e-6)
        return base;
    float3 PL = Unproject(lx, py, 1.0 / dl, focal, cx, cy);
    float3 PR = Unproject(rx, py, 1.0 / dr, focal, cx, cy);
    float3 PU = Unproject(px, uy, 1.0 / du, focal, cx, cy);
    float3 PD = Unproject(px, dy, 1.0 / dd, focal, cx, cy);
    float3 n = cross(PR - PL, PD - PU);
    float nl = length(n);
    if (nl < 1e-9)
        return base;
    n = n / nl;
    if (dot(n, camera - P) < 0.0)
        n = -n;

    float3 toP = P - camera;
    float tl = length(toP);
    if (tl < 1e-6)
        return base;
    float3 v = toP / tl;
    float vn = dot(v, n);
    float3 r = v - 2.0 * vn * n;
    float rz = WorldToView(r).z;
    if (rz <= 0.05)
        return base;

    int steps = (int)SsrParamA.w;
    float M = SsrParamA.z;
    bool hit = false;
    bool sky = false;
    bool haveLast = false;
    float lastDepthValue = 0.0;
    float2 hitPos = float2(0.0, 0.0);
    float hitT = 0.0;
    float tLo = 0.0;
    [loop] for (int s = 1; s <= steps; ++s)
    {
        float t = (float)s / (float)steps;
        float e = d0 + rz * M * t;
        if (e <= 1.05)
            continue;
        float3 Q = WorldToView(P + r * (e - d0) / rz - camera);
        float sx = cx + Q.x * focal / e;
        float sy = cy - Q.y * focal / e;
        int X = (int)floor(sx + 0.5);
        int Y = (int)floor(sy + 0.5);
        if (X < 1 || X >= W - 1 || Y < 1 || Y >= H - 1)
            break;
        float value = DepthAt(X, Y);
        haveLast = true;
        lastDepthValue = value;
        hitPos = float2(sx, sy);
        float surface = value <= 1e-6 ? 1e18 : 1.0 / value;
        if (e > surface)
        {
            float lo = tLo;
            float hi = t;
            [loop] for (int b = 0; b < 6; ++b)
            {
                float tm = (lo + hi) * 0.5;
                float em = d0 + rz * M * tm;
                float3 Qm = WorldToView(P + r * (em - d0) / rz - camera);
                float mx = cx + Qm.x * focal / em;
                float my = cy - Qm.y * focal / em;
                int XM = (int)floor(mx + 0.5);
                int YM = (int)floor(my + 0.5);
                if (XM < 1 || XM >= W - 1 || YM < 1 || YM >= H - 1)
                    break;
                float vm = DepthAt(XM, YM);
                float sm = vm <= 1e-6 ? 1e18 : 1.0 / vm;
                if (em > sm)
                {
                    hi = tm;
                    hitPos = float2(mx, my);
                }
                else
                {
                    lo = tm;
                }
            }
            hit = true;
            hitT = (lo + hi) * 0.5;
            break;
        }
        tLo = t;
    }
    if (!hit)
    {
        if (!(haveLast && lastDepthValue <= 1e-6))
            return base;
        hit = true;
        sky = true;
    }
    int hx = (int)floor(hitPos.x + 0.5);
    int hy = (int)floor(hitPos.y + 0.5);
    if (hx < 0 || hx >= W || hy < 0 || hy >= H)
        return base;
    float4 refl = SceneTex.Load(int3(hx, hy, 0));
    if (refl.r + refl.g + refl.b < 6.0 / 255.0)
        return base;
    float f = max(1.0 + vn, 0.0);
    float weight = SsrParamA.y * (0.30 + 0.70 * f * f) * (sky ? SsrParamB.y : 1.0 - hitT * hitT);
    if (weight <= 0.004)
        return base;
    weight = min(weight, 1.0);
    return float4(base.rgb + (refl.rgb - base.rgb) * weight, base.a);
}
)HLSL";

// Post-processing. Bloom extraction averages each 2x2 block into a half-size target. Luma is taken
// on a 0..255 scale with weights 77/150/29 over 256. Luma above PostParamA.y*255 is remapped with
// smoothstep: a threshold of 0.8 (204) and a luma of 229.5 give e = 0.5, which stays 0.5 after
// smoothstep. The blur averages seven taps spaced PostParamB.xy texels apart, with texel size
// taken from PostParamB.zw. The composite adds the half-size texel under each pixel, scaled by
// PostParamA.z and clamped to 1. FXAA leaves border pixels and low-contrast spots untouched,
// blending 2:1:1 across the stronger Sobel edge.
const char* const GPU后处理着色器源码 = "\n" GPU场景块源码 R"HLSL(
Texture2D SceneTex : register(t0);
Texture2D BloomTex : register(t1);
SamplerState PointClamp : register(s0);

)HLSL" GPU全屏插值源码 R"HLSL(
float PostLuma255(float3 k)
{
    return (77.0 * 255.0 * k.r + 150.0 * 255.0 * k.g + 29.0 * 255.0 * k.b) / 256.0;
}

float4 mainBloomExtractPS(FSOut i) : SV_TARGET
{
    int x = (int)floor(i.pos.x) * 2;
    int y = (int)floor(i.pos.y) * 2;
    float3 avg = (SceneTex.Load(int3(x, y, 0)).rgb + SceneTex.Load(int3(x + 1, y, 0)).rgb +
                  SceneTex.Load(int3(x, y + 1, 0)).rgb + SceneTex.Load(int3(x + 1, y + 1, 0)).rgb) * 0.25;
    float thr = PostParamA.y * 255.0;
    float l = PostLuma255(avg);
    if (l <= thr)
        return float4(0.0, 0.0, 0.0, 1.0);
    float e = (l - thr) / (255.0 - thr);
    e = e * e * (3.0 - 2.0 * e);
    return float4(avg * e, 1.0);
}

float4 mainBloomBlurPS(FSOut i) : SV_TARGET
{
    float2 texel = 1.0 / PostParamB.zw;
    float3 sum = float3(0.0, 0.0, 0.0);
    [unroll] for (int k = -3; k <= 3; ++k)
        sum += BloomTex.SampleLevel(PointClamp, i.pos.xy * texel + PostParamB.xy * texel * k, 0).rgb;
    return float4(sum / 7.0, 1.0);
}

float4 mainBloomCompositePS(FSOut i) : SV_TARGET
{
    int x = (int)floor(i.pos.x);
    int y = (int)floor(i.pos.y);
    float4 s = SceneTex.Load(int3(x, y, 0));
    float2 uv = (float2(x / 2, y / 2) + 0.5) * 2.0 / ScreenParams.xy;
    float3 glow = BloomTex.SampleLevel(PointClamp, uv, 0).rgb;
    return float4(min(s.rgb + glow * PostParamA.z, 1.0), s.a);
}

float4 mainFxaaPS(FSOut i) : SV_TARGET
{
    int x = (int)floor(i.pos.x);
    int y = (int)floor(i.pos.y);
    int W = (int)ScreenParams.x;
    int H = (int)ScreenParams.y;
    float4 c = SceneTex.Load(int3(x, y, 0));
    if (x < 1 || y < 1 || x >= W - 1 || y >= H - 1)
        return c;
    float4 l = SceneTex.Load(int3(x - 1, y, 0));
    float4 r = SceneTex.Load(int3(x + 1, y, 0));
    float4 u = SceneTex.Load(int3(x, y - 1, 0));
    float4 d = SceneTex.Load(int3(x, y + 1, 0));
    float lc = PostLuma255(c.rgb);
    float ll = PostLuma255(l.rgb);
    float lr = PostLuma255(r.rgb);
    float lu = PostLuma255(u.rgb);
    float ld = PostLuma255(d.rgb);
    float mx = max(lc, max(max(ll, lr), max(lu, ld)));
    float mn = min(lc, min(min(ll, lr), min(lu, ld)));
    if (mx - mn < max(0.125 * mx, 8.0))
        return c;
    float lul = PostLuma255(SceneTex.Load(int3(x - 1, y - 1, 0)).rgb);
    float lur = PostLuma255(SceneTex.Load(int3(x + 1, y - 1, 0)).rgb);
    float ldl = PostLuma255(SceneTex.Load(int3(x - 1, y + 1, 0)).rgb);
    float ldr = PostLuma255(SceneTex.Load(int3(x + 1, y + 1, 0)).rgb);
    float gh = abs((lul + 2.0 * ll + ldl) - (lur + 2.0 * lr + ldr));
    float gv = abs((lul + 2.0 * lu + lur) - (ldl + 2.0 * ld + ldr));
    float4 a = gh > gv ? u : l;
    float4 b = gh > gv ? d : r;
    return (2.0 * c + a + b) * 0.25;
}
)HLSL";

// Maps each shader source to its entry point and compile target, vs_4_0 or ps_4_0. The
// post-processing text is listed four times, so it is compiled once for each of its four entry
// points. The main shaders and the reflection shader each have one entry. Listing more
// initializers than GPU着色器入口数 would not compile.
const GPU着色器入口 GPU着色器入口表[GPU着色器入口数] = {
    {GPU主顶点着色器源码, "mainVS", "vs_4_0"},
    {GPU主像素着色器源码, "mainPS", "ps_4_0"},
    {GPU全屏顶点着色器源码, "mainFSVS", "vs_4_0"},
    {GPU反射着色器源码, "mainSSRPS", "ps_4_0"},
    {GPU后处理着色器源码, "mainBloomExtractPS", "ps_4_0"},
    {GPU后处理着色器源码, "mainBloomBlurPS", "ps_4_0"},
    {GPU后处理着色器源码, "mainBloomCompositePS", "ps_4_0"},
    {GPU后处理着色器源码, "mainFxaaPS", "ps_4_0"},
};
