#!/usr/bin/perl
# Makes the files that describe tintwerk-cli's command line from the program's own --help, so
# that neither can say anything else than the program does:
#
#   perl FromCliHelp.pl man PROGRAM OUTPUT
#       the help2man include file of tintwerk-cli(1): a COMMANDS section of each subcommand's
#       help in roff;
#   perl FromCliHelp.pl completion PROGRAM TEMPLATE OUTPUT
#       the bash completion: TEMPLATE with @COMMANDS@ made the subcommands' names and
#       @OPTION_TABLES@ the shell functions that give each subcommand's options and their values.
use strict;
use warnings;

my ($mode, $program, @files) = @ARGV;
die "usage: $0 man PROGRAM OUTPUT | completion PROGRAM TEMPLATE OUTPUT\n"
    unless defined $program && (($mode eq 'man' && @files == 1) || ($mode eq 'completion' && @files == 2));

sub help_of {
    my @arguments = @_;
    open(my $pipe, '-|', $program, @arguments) or die "cannot run $program: $!\n";
    local $/;
    my $text = <$pipe>;
    close($pipe) or die "'$program @arguments' failed\n";
    return $text;
}

# Each subcommand as {name, summary, usage, description, options}; each option as
# {names => [...], value => 'DIR' or '', text}.
sub subcommands {
    my ($listing) = help_of('--help') =~ /^Commands:\n(.*?)\n\n/ms
        or die "'$program --help' lists no commands\n";
    my @commands;
    for my $line (split(/\n/, $listing)) {
        my ($name, $summary) = $line =~ /^\s+(\S+)\s+(.*)$/ or die "cannot read the command line '$line'\n";
        my ($usage, $rest) = help_of($name, '--help') =~ /^Usage: (.*?)\n\n(.*)$/s
            or die "'$program $name --help' has no usage line\n";
        my ($description, $listed) = split(/^Options:\n/m, $rest, 2);
        my @options;
        for my $entry (split(/\n/, $listed // '')) {
            if ($entry =~ /^  (-\S.*?)(?:\s{2,}(\S.*))?$/) {
                my ($names, $text) = ($1, $2 // '');
                my $value = $names =~ s/\s+<([^>]+)>$// ? $1 : '';
                push @options, {names => [split(/,\s*/, $names)], value => $value, text => $text};
            } elsif ($entry =~ /^\s+(\S.*)$/ && @options) {
                $options[-1]{text} .= ($options[-1]{text} eq '' ? '' : ' ') . $1;
            }
        }
        die "'$program $name --help' lists no options\n" unless @options;
        push @commands, {name => $name, summary => $summary, usage => $usage,
                         description => $description, options => \@options};
    }
    return @commands;
}

sub write_file {
    my ($output, $text) = @_;
    open(my $file, '>', $output) or die "cannot write $output: $!\n";
    print $file $text;
    close($file) or die "cannot write $output: $!\n";
}

# Plain text as roff: the escape character and the hyphens (so that options can be copied from
# the rendered page), and no line that roff would take for a request.
sub roff {
    my ($text) = @_;
    $text =~ s/\\/\\e/g;
    $text =~ s/-/\\-/g;
    $text =~ s/^([.'])/\\&$1/mg;
    return $text;
}

sub man_section {
    # File names such as SPRITE_indexed_pHASH.png must stay whole to be found and copied.
    my $section = "[COMMANDS]\n.nh\n";
    for my $command (subcommands()) {
        $section .= ".SS \"" . roff($command->{name}) . "\"\n" . roff($command->{summary}) . "\n";
        my ($name, $arguments) = $command->{usage} =~ /^(\S+ \S+)\s*(.*)$/;
        $section .= ".PP\n\\fB" . roff($name) . "\\fR " . roff($arguments) . "\n";
        for my $paragraph (split(/\n\n+/, $command->{description})) {
            $section .= ".PP\n" . roff($paragraph) . "\n";
        }
        for my $option (@{$command->{options}}) {
            my $names = join(', ', map { "\\fB" . roff($_) . "\\fR" } @{$option->{names}});
            $names .= " \\fI" . roff($option->{value}) . "\\fR" if $option->{value} ne '';
            my $text = $option->{text};
            # The default job count names the cores of the machine that made the page, which
            # are not the reader's; the page has to be the same wherever it is built.
            $text =~ s/,\s+here\s+\d+\)/)/;
            $section .= ".TP\n$names\n" . roff($text) . "\n";
        }
    }
    return $section;
}

sub completion {
    my ($template) = @_;
    my @commands = subcommands();
    my ($options, $values, $files) = ('', '', '');
    for my $command (@commands) {
        my $name = $command->{name};
        my @names = map { @{$_->{names}} } @{$command->{options}};
        $options .= "        $name) echo '@names' ;;\n";
        for my $option (grep { $_->{value} ne '' } @{$command->{options}}) {
            my $cases = join(' | ', map { "$name:$_" } @{$option->{names}});
            $values .= "        $cases) echo '$option->{value}' ;;\n";
        }
        # The usage line ends in the file arguments, such as SPRITE.png... or FILE...
        $files .= "        $name) return 0 ;;\n" if $command->{usage} =~ /\.\.\.$/;
    }
    my $tables = <<"END";
# The options of subcommand \$1.
_tintwerk_cli_options()
{
    case \$1 in
$options    esac
}

# The value that option \$2 of subcommand \$1 takes, as its help names it (DIR, FILE, N, ...);
# nothing for an option that takes none.
_tintwerk_cli_option_value()
{
    case \$1:\$2 in
$values    esac
}

# Whether subcommand \$1 takes file arguments.
_tintwerk_cli_takes_files()
{
    case \$1 in
$files    esac
    return 1
}
END
    chomp $tables;
    open(my $file, '<', $template) or die "cannot read $template: $!\n";
    local $/;
    my $text = <$file>;
    close($file);
    my $names = join(' ', map { $_->{name} } @commands);
    $text =~ s/\@COMMANDS\@/$names/g;
    $text =~ s/\@OPTION_TABLES\@/$tables/ or die "$template has no \@OPTION_TABLES\@\n";
    return $text;
}

if ($mode eq 'man') {
    write_file($files[0], man_section());
} else {
    write_file($files[1], completion($files[0]));
}
