// The water solver of the base library: the best non-negative mix of eight brewing salts for a
// wanted change of the six water ions, and the Lawson-Hanson non-negative least-squares routine
// (NNLS, with its Householder and Givens helpers) that finds it.
#pragma once

// Fills `salts` (8 values, grams per US gallon) with the amounts of gypsum, table salt, Epsom salt,
// calcium chloride, baking soda, chalk, magnesium chloride and pickling lime whose ions come
// closest, in the least-squares sense and with no amount negative, to `diff` (6 values, ppm, in the
// order Ca, Mg, Na, sulfate, Cl, HCO3). `diff` is the right-hand side of the fit and is
// overwritten. A salt that may not be used (chalk, lime) comes back as 0.
// The solver keeps no state between calls (every working value of nnls, h12 and g1 is local), so
// it may be called again and again, and from any thread.
void CalcIdealWaterProfile(double* diff, double* salts, bool useChalk, bool useLime);

// The ppm of `ion` (0 Ca, 1 Mg, 2 Na, 3 sulfate, 4 Cl, 5 HCO3) that 1 g of `salt` (0 gypsum .. 7
// pickling lime, the order above) gives in one US gallon; 0 outside those ranges. The one table of
// factors the fit uses, and so do the water agents of a recipe.
double SaltIonPpm(int salt, int ion);

// NNLS of Lawson and Hanson (1974) with its published arguments: the m x n matrix `a` stored column
// after column with leading dimension `mda` (overwritten by Q.A), the right-hand side `b` (m
// values, overwritten by Q.b), the solution `x` (n values), the Euclidean norm of the residual, the
// dual vector `w` (n values), working space `zz` (m values) and `index` (n ints). `mode` receives 1
// when solved, 2 for bad dimensions (m or n below 1), 3 when the iteration limit of 3n was reached,
// in which case the current x is the answer.
void nnls(double* a, int mda, int m, int n, double* b, double* x, double* rnorm, double* w,
          double* zz, int* index, int* mode);

// Householder transformation of Lawson and Hanson: mode 1 constructs it from the vector `u` (stride
// `iue`, pivot `lpivot`, zeroing elements `l1` to `m`, the saved pivot element in `up`) and applies
// it; mode 2 only applies a transformation built before. It is applied to `ncv` vectors of `c`,
// elements `ice` apart and vectors `icv` apart. Indices are 1-based, as published.
void h12(int mode, int* lpivot, int* l1, int m, double* u, int* iue, double* up, double* c,
         int* ice, int* icv, int* ncv);

// Givens rotation of Lawson and Hanson: from a and b gives the cosine, the sine and the length of
// the rotated vector, so that the rotation zeroes b. `sig` may be the same variable as `a`.
void g1(double* a, double* b, double* cterm, double* sterm, double* sig);

// |a| with the sign of b (0 counts as positive).
double d_sign(double& a, double& b);
