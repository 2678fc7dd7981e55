/*
 * Gives all callers one shared generator, built on the first call.
 */
#include "draw/random_source.h"

TRandomSource& RandomSource() {
  static TRandomSource source;
  return source;
}
