// The water solver: the salt matrix, the best-fit salt additions, and the non-negative
// least-squares routine of Lawson and Hanson ("Solving Least Squares Problems", 1974) that they
// use. The routines follow the published algorithm step for step, with 1-based indices as
// published.
#include "VBrewMath.h"

#include "VGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// ppm of each ion (rows Ca, Mg, Na, sulfate, Cl, HCO3) that 1 g of each salt gives in one US
// gallon, one column of six per salt: gypsum, table salt, Epsom salt, calcium chloride, baking
// soda, chalk, magnesium chloride, pickling lime.
const int QV_SALT_IONS = 6;
const int QV_SALT_COUNT = 8;
const double a_matrix[QV_SALT_IONS * QV_SALT_COUNT] = {
    61.478,  0,      0,       147.359, 0,       0,        // gypsum
    0,       0,      103.891, 0,       160.212, 0,        // table salt
    0,       26.043, 0,       102.933, 0,       0,        // Epsom salt
    95.371,  0,      0,       0,       168.731, 0,        // calcium chloride
    0,       0,      72.275,  0,       0,       191.827,  // baking soda
    105.754, 0,      0,       0,       0,       322.016,  // chalk
    0,       31.573, 0,       0,       92.111,  0,        // magnesium chloride
    142.856, 0,      0,       0,       0,       434.991,  // pickling lime
};
const int QV_CHALK_COLUMN = 5;
const int QV_LIME_COLUMN = 7;
}  // namespace

void CalcIdealWaterProfile(double* diff, double* salts, bool useChalk, bool useLime)
{
    for (int i = 0; i < QV_SALT_COUNT; ++i)
        salts[i] = 1;

    double a[QV_SALT_IONS * QV_SALT_COUNT];
    memcpy(a, a_matrix, sizeof(a));
    int n = QV_SALT_COUNT;
    if (!useChalk)
    {
        // Magnesium chloride and lime move one column left, over chalk.
        memmove(a + QV_CHALK_COLUMN * QV_SALT_IONS, a + (QV_CHALK_COLUMN + 1) * QV_SALT_IONS,
                2 * QV_SALT_IONS * sizeof(double));
        --n;
    }
    if (!useLime)
        --n;  // lime is the last column either way

    double rnorm = 0;
    double w[QV_SALT_COUNT];
    double zz[QV_SALT_IONS];
    int index[QV_SALT_COUNT];
    int mode = 0;
    nnls(a, QV_SALT_IONS, QV_SALT_IONS, n, diff, salts, &rnorm, w, zz, index, &mode);

    // The fit set only the first n amounts; these two steps must run in this order, because the
    // amounts beyond n still hold the 1 set above.
    if (!useChalk)
    {
        salts[7] = salts[6];
        salts[6] = salts[5];
        salts[QV_CHALK_COLUMN] = 0;
    }
    if (!useLime)
        salts[QV_LIME_COLUMN] = 0;
}

double SaltIonPpm(int salt, int ion)
{
    if (salt < 0 || salt >= QV_SALT_COUNT || ion < 0 || ion >= QV_SALT_IONS)
        return 0;
    return a_matrix[salt * QV_SALT_IONS + ion];
}

void nnls(double* a, int mda, int m, int n, double* b, double* x, double* rnorm, double* w,
          double* zz, int* index, int* mode)
{
    // 1-based views of the published algorithm's arrays.
    auto A = [a, mda](int row, int col) -> double& { return a[(row - 1) + (col - 1) * mda]; };
    auto B = [b](int i) -> double& { return b[i - 1]; };
    auto X = [x](int i) -> double& { return x[i - 1]; };
    auto W = [w](int i) -> double& { return w[i - 1]; };
    auto ZZ = [zz](int i) -> double& { return zz[i - 1]; };
    auto INDEX = [index](int i) -> int& { return index[i - 1]; };

    const double factor = 0.01;
    *mode = 1;
    if (m <= 0 || n <= 0)
    {
        *mode = 2;
        return;
    }
    int iter = 0;
    const int itmax = 3 * n;
    for (int i = 1; i <= n; ++i)
    {
        X(i) = 0;
        INDEX(i) = i;
    }
    int iz2 = n;
    int iz1 = 1;
    int nsetp = 0;
    int npp1 = 1;
    int one = 1;
    int zero = 0;
    double up = 0;
    double dummy = 0;

    // Solves the triangular system of the columns in set P, leaving the solution in ZZ.
    auto solveTriangular = [&]()
    {
        int jj = 0;
        for (int l = 1; l <= nsetp; ++l)
        {
            const int ip = nsetp + 1 - l;
            if (l != 1)
            {
                for (int ii = 1; ii <= ip; ++ii)
                    ZZ(ii) -= A(ii, jj) * ZZ(ip + 1);
            }
            jj = INDEX(ip);
            ZZ(ip) /= A(ip, jj);
        }
    };

    // Main loop: move the most promising coefficient from set Z into set P.
    while (iz1 <= iz2 && nsetp < m)
    {
        // The dual (negative gradient) vector of the coefficients in set Z.
        for (int iz = iz1; iz <= iz2; ++iz)
        {
            const int j = INDEX(iz);
            double sm = 0;
            for (int l = npp1; l <= m; ++l)
                sm += A(l, j) * B(l);
            W(j) = sm;
        }

        // Find the largest positive w(j) whose column is independent enough and whose trial
        // value is positive; none left satisfies the Kuhn-Tucker conditions and ends the fit.
        int iz = 0;
        int j = 0;
        for (;;)
        {
            double wmax = 0;
            int izmax = 0;
            for (int i = iz1; i <= iz2; ++i)
            {
                const int jw = INDEX(i);
                if (W(jw) > wmax)
                {
                    wmax = W(jw);
                    izmax = i;
                }
            }
            if (wmax <= 0)
                break;
            iz = izmax;
            j = INDEX(iz);

            const double asave = A(npp1, j);
            int npp1Plus = npp1 + 1;
            h12(1, &npp1, &npp1Plus, m, &A(1, j), &one, &up, &dummy, &one, &one, &zero);
            double unorm = 0;
            for (int l = 1; l <= nsetp; ++l)
                unorm += A(l, j) * A(l, j);
            unorm = sqrt(unorm);
            if ((unorm + fabs(A(npp1, j)) * factor) - unorm > 0)
            {
                for (int l = 1; l <= m; ++l)
                    ZZ(l) = B(l);
                h12(2, &npp1, &npp1Plus, m, &A(1, j), &one, &up, zz, &one, &one, &one);
                const double ztest = ZZ(npp1) / A(npp1, j);
                if (ztest > 0)
                    break;  // j moves to set P
            }
            A(npp1, j) = asave;
            W(j) = 0;
            j = 0;
        }
        if (j == 0)
            break;

        // Move j from set Z to set P: update b, the indices and the columns left in set Z.
        for (int l = 1; l <= m; ++l)
            B(l) = ZZ(l);
        INDEX(iz) = INDEX(iz1);
        INDEX(iz1) = j;
        ++iz1;
        nsetp = npp1;
        ++npp1;
        for (int jz = iz1; jz <= iz2; ++jz)
        {
            const int jj = INDEX(jz);
            h12(2, &nsetp, &npp1, m, &A(1, j), &one, &up, &A(1, jj), &one, &mda, &one);
        }
        if (nsetp != m)
        {
            for (int l = npp1; l <= m; ++l)
                A(l, j) = 0;
        }
        W(j) = 0;
        solveTriangular();

        // Secondary loop: while a trial coefficient is not positive, step towards it only as far
        // as feasibility allows and move the coefficient that reaches zero back to set Z.
        for (;;)
        {
            if (++iter > itmax)
            {
                *mode = 3;
                printf("\n NNLS quitting on iteration count.\n");
                fflush(stdout);
                DLog(wxT("nnls: quitting on iteration count %d"), itmax);
                break;
            }
            double alpha = 2;  // 2 means no coefficient reaches zero
            int jj = 0;
            for (int ip = 1; ip <= nsetp; ++ip)
            {
                const int l = INDEX(ip);
                if (ZZ(ip) <= 0)
                {
                    const double t = -X(l) / (ZZ(ip) - X(l));
                    if (alpha > t)
                    {
                        alpha = t;
                        jj = ip;
                    }
                }
            }
            if (alpha == 2)
                break;
            for (int ip = 1; ip <= nsetp; ++ip)
            {
                const int l = INDEX(ip);
                X(l) += alpha * (ZZ(ip) - X(l));
            }

            int i = INDEX(jj);
            for (;;)
            {
                // Move coefficient i from set P to set Z, restoring the triangular form by
                // Givens rotations of the rows below it.
                X(i) = 0;
                if (jj != nsetp)
                {
                    ++jj;
                    for (int jr = jj; jr <= nsetp; ++jr)
                    {
                        const int ii = INDEX(jr);
                        INDEX(jr - 1) = ii;
                        double cc = 0;
                        double ss = 0;
                        g1(&A(jr - 1, ii), &A(jr, ii), &cc, &ss, &A(jr - 1, ii));
                        A(jr, ii) = 0;
                        for (int l = 1; l <= n; ++l)
                        {
                            if (l != ii)
                            {
                                const double temp = A(jr - 1, l);
                                A(jr - 1, l) = cc * temp + ss * A(jr, l);
                                A(jr, l) = -ss * temp + cc * A(jr, l);
                            }
                        }
                        const double temp = B(jr - 1);
                        B(jr - 1) = cc * temp + ss * B(jr);
                        B(jr) = -ss * temp + cc * B(jr);
                    }
                }
                npp1 = nsetp;
                --nsetp;
                --iz1;
                INDEX(iz1) = i;

                // Round-off may leave other coefficients of set P non-positive: move them too.
                bool infeasible = false;
                for (jj = 1; jj <= nsetp; ++jj)
                {
                    i = INDEX(jj);
                    if (X(i) <= 0)
                    {
                        infeasible = true;
                        break;
                    }
                }
                if (!infeasible)
                    break;
            }
            for (int l = 1; l <= m; ++l)
                ZZ(l) = B(l);
            solveTriangular();
        }
        if (*mode == 3)
            break;
        for (int ip = 1; ip <= nsetp; ++ip)
            X(INDEX(ip)) = ZZ(ip);
    }

    // The norm of the final residual.
    double sm = 0;
    if (npp1 <= m)
    {
        for (int i = npp1; i <= m; ++i)
            sm += B(i) * B(i);
    }
    else
    {
        for (int jw = 1; jw <= n; ++jw)
            W(jw) = 0;
    }
    *rnorm = sqrt(sm);
}

void h12(int mode, int* lpivot, int* l1, int m, double* u, int* iue, double* up, double* c,
         int* ice, int* icv, int* ncv)
{
    if (*lpivot <= 0 || *lpivot >= *l1 || *l1 > m)
        return;
    auto U = [u, iue](int j) -> double& { return u[(j - 1) * *iue]; };
    auto C = [c](int i) -> double& { return c[i - 1]; };

    double cl = fabs(U(*lpivot));
    if (mode != 2)
    {
        // Construct the transformation.
        for (int j = *l1; j <= m; ++j)
            cl = std::max(fabs(U(j)), cl);
        if (cl <= 0)
            return;
        const double clinv = 1 / cl;
        double sm = (U(*lpivot) * clinv) * (U(*lpivot) * clinv);
        for (int j = *l1; j <= m; ++j)
            sm += (U(j) * clinv) * (U(j) * clinv);
        cl *= sqrt(sm);
        if (U(*lpivot) > 0)
            cl = -cl;
        *up = U(*lpivot) - cl;
        U(*lpivot) = cl;
    }
    else if (cl <= 0)
    {
        return;
    }

    // Apply the transformation I + u.(u^T) / b to the vectors of c.
    if (*ncv <= 0)
        return;
    double b = *up * U(*lpivot);
    if (b >= 0)
        return;  // b must be negative here; 0 means there is nothing to apply
    b = 1 / b;
    int i2 = 1 - *icv + *ice * (*lpivot - 1);
    const int incr = *ice * (*l1 - *lpivot);
    for (int j = 1; j <= *ncv; ++j)
    {
        i2 += *icv;
        int i3 = i2 + incr;
        int i4 = i3;
        double sm = C(i2) * *up;
        for (int i = *l1; i <= m; ++i)
        {
            sm += C(i3) * U(i);
            i3 += *ice;
        }
        if (sm != 0)
        {
            sm *= b;
            C(i2) += sm * *up;
            for (int i = *l1; i <= m; ++i)
            {
                C(i4) += sm * U(i);
                i4 += *ice;
            }
        }
    }
}

void g1(double* a, double* b, double* cterm, double* sterm, double* sig)
{
    // Read both inputs first: the caller may pass the same variable as a and sig.
    const double av = *a;
    const double bv = *b;
    double one = 1;
    if (fabs(av) > fabs(bv))
    {
        const double xr = bv / av;
        double yr = sqrt(1 + xr * xr);
        double inv = one / yr;
        double sa = av;
        *cterm = d_sign(inv, sa);
        *sterm = *cterm * xr;
        *sig = fabs(av) * yr;
        return;
    }
    if (bv != 0)
    {
        const double xr = av / bv;
        double yr = sqrt(1 + xr * xr);
        double inv = one / yr;
        double sb = bv;
        *sterm = d_sign(inv, sb);
        *cterm = *sterm * xr;
        *sig = fabs(bv) * yr;
        return;
    }
    *sig = 0;
    *cterm = 0;
    *sterm = 1;
}

double d_sign(double& a, double& b)
{
    const double magnitude = fabs(a);
    return b >= 0 ? magnitude : -magnitude;
}
