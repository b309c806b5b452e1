// Under node there is no DOMParser: the language file is then not read, and the labels keep
// their built-in English texts (no number of a run depends on a text).
if (typeof DOMParser === 'undefined') {
  globalThis.DOMParser = function () {};
  globalThis.DOMParser.prototype.parseFromString = function () {
    return { getElementsByTagNameNS: function () { return []; }, documentElement: null };
  };
}
Module['preRun'] = [function () {
  if (process.env.HOPLINE_REPLAY_DUMP) ENV['HOPLINE_REPLAY_DUMP'] = '1';
}];
